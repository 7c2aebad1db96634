/*
 * Reads a book's notes dictionary on a thread started by the constructor, using a connection of
 * its own. The rows are read in slices ordered by rowid, and the result is stored in m_result,
 * after which finished runs. The destructor and take both join the thread, and take then moves out
 * the result. m_lock guards m_reading and m_stopped, which are shared between the owner and the
 * worker, so that a stop can interrupt the worker's open connection.
 */
#include "NotesReader.h"

#include "engine/Connection.h"
#include "engine/Statement.h"
#include "model.h"

#include <QScopeGuard>
#include <limits>
#include <sqlcipher/sqlite3.h>

namespace {

// Rows per read transaction: a writer waits at most for one slice.
constexpr int SliceRows = 50000;

QString columnText(sqlite3_stmt *row, int column)
{
    const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(row, column));
    return text ? QString::fromUtf16(text, sqlite3_column_bytes16(row, column) / 2) : QString();
}

} // namespace

const char *const NotesReader::Columns = "notes, typeid, catid, tdate, inflow, outflow";

// Unlike the history's tally, this cache is never trimmed and also holds ASCII texts, so each
// distinct text is folded exactly once per read.
void NotesReader::addRow(NotesDictionary &dictionary, const Statement &row, int first, Folds &folds)
{
    sqlite3_stmt *handle = row.handle();
    if (sqlite3_column_type(handle, first) == SQLITE_NULL)
        return;
    const int typeId = sqlite3_column_int(handle, first + 1);
    const double amount = sqlite3_column_double(handle, first + (typeId == ttExpense ? 5 : 4));
    const QString notes = columnText(handle, first);
    auto folded = folds.constFind(notes);
    if (folded == folds.cend())
        folded = folds.insert(notes, NotesDictionary::fold(notes));
    dictionary.add(1, *folded, notes, typeId, sqlite3_column_int(handle, first + 2),
                   sqlite3_column_double(handle, first + 3), amount);
}

NotesReader::NotesReader(const QString &path, const QString &password, std::function<void()> finished)
    : m_finished(std::move(finished)), m_worker([this, path, password] {
          m_result = read(path, password);
          if (m_finished)
              m_finished();
      })
{
}

NotesReader::~NotesReader()
{
    {
        // The check and the interrupt happen under the lock, so read cannot clear m_reading and
        // close the connection between them. An interrupted step throws, and read turns that into
        // nullopt.
        const std::lock_guard<std::mutex> lock(m_lock);
        m_stopped = true;
        if (m_reading)
            sqlite3_interrupt(m_reading);
    }
    if (m_worker.joinable())
        m_worker.join();
}

std::optional<NotesDictionary> NotesReader::take()
{
    if (m_worker.joinable())
        m_worker.join();
    return std::move(m_result);
}

std::optional<NotesDictionary> NotesReader::read(const QString &path, const QString &password)
{
    try {
        Connection connection;
        connection.open(path, password);
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            // A stop that came while the connection was opening ends the read before any row is
            // read.
            if (m_stopped)
                return std::nullopt;
            m_reading = connection.handle();
        }
        // This guard is declared after connection, so it is destroyed first: m_reading is cleared
        // before the handle closes.
        const auto forget = qScopeGuard([this] {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_reading = nullptr;
        });
        Statement slice = connection.prepareNative(
            QStringLiteral("SELECT rowid, %1 FROM transactions WHERE rowid > ?1 ORDER BY rowid LIMIT ?2")
                .arg(QLatin1String(Columns)));
        NotesDictionary dictionary;
        Folds folds;
        // Starting below every possible rowid makes the first slice begin at the table's first
        // row.
        qint64 after = std::numeric_limits<qint64>::min();
        // Reading goes on while each slice comes back full. For example, 120000 rows read as
        // slices of 50000, 50000 and 20000. With exactly 100000 rows, a third slice returns 0 rows
        // and ends the loop.
        for (int rows = SliceRows; rows == SliceRows;) {
            slice.reset();
            slice.bind(1, after);
            slice.bind(2, SliceRows);
            rows = 0;
            while (slice.step()) {
                // The last rowid seen becomes the lower bound for the next slice. Rows with NULL
                // notes still move this bound, even though addRow skips them.
                after = sqlite3_column_int64(slice.handle(), 0);
                addRow(dictionary, slice, 1, folds);
                ++rows;
            }
        }
        return dictionary;
    } catch (...) {
        // A failed or stopped read leaves nothing: the owner reads the table itself.
        return std::nullopt;
    }
}
