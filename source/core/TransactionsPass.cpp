#include "TransactionsPass.h"

#include "ForegroundWork.h"
#include "engine/Statement.h"

#include <QMetaObject>
#include <QScopeGuard>
#include <chrono>
#include <limits>
#include <sqlcipher/sqlite3.h>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// Rows per read transaction at most; a slice ends sooner when a writer of the program waits (see
// Connection::fileWaits). Another program's writer waits at most for one slice: on a book of a
// million rows 4,096 rows take a few milliseconds.
constexpr int SliceRows = 4096;
// Passes on the worker that may fail in a row (the book changed while they read) before the
// table is read on the owner's thread.
constexpr int MaxFailedPasses = 3;
// How far below the window's threads a worker runs (nice levels: each step gives it about a
// fifth less of a shared processor).
constexpr int WorkerNice = 10;

// The read runs beside the window: on a busy machine the window's own work comes first. Lowering
// the calling thread's priority may fail (a sandbox, an odd kernel); the read then runs as it is.
void yieldToTheWindow()
{
#ifdef Q_OS_LINUX
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), WorkerNice);
#endif
}

qint64 pragma(const Connection &connection, const char *sql)
{
    Statement statement = connection.prepareNative(QString::fromLatin1(sql));
    return statement.step() ? sqlite3_column_int64(statement.handle(), 0) : 0;
}

} // namespace

TransactionsSliceReader::TransactionsSliceReader(const QString &path, const QString &password, const QString &columns,
                                                 Row row, std::function<void()> finished)
    : m_row(std::move(row)), m_finished(std::move(finished)), m_worker([this, path, password, columns] {
          yieldToTheWindow();
          m_complete = read(path, password, columns);
          if (m_finished)
              m_finished();
      })
{
}

TransactionsSliceReader::~TransactionsSliceReader()
{
    m_stopping.store(true);
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_stopped = true;
        if (m_reading)
            sqlite3_interrupt(m_reading);
    }
    if (m_worker.joinable())
        m_worker.join();
}

bool TransactionsSliceReader::wait()
{
    // Whoever waits for the rows is the window itself: the read no longer gives way to it.
    m_waitedFor.store(true);
    if (m_worker.joinable())
        m_worker.join();
    return m_complete;
}

bool TransactionsSliceReader::read(const QString &path, const QString &password, const QString &columns)
{
    try {
        Connection connection;
        connection.open(path, password);
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            if (m_stopped)
                return false;
            m_reading = connection.handle();
        }
        const auto forget = qScopeGuard([this] {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_reading = nullptr;
        });
        // Each slice is a read transaction of its own: the rows come in key order, and a slice goes
        // on after the last key of the one before. A slice ends early when a connection of the
        // program waits for the file (resetting the statement lets go of it), or when the window
        // is busy with a command: the read then waits until it is done.
        Statement slice = connection.prepareNative(
            QStringLiteral("SELECT rowid, %1 FROM transactions WHERE rowid > ?1 ORDER BY rowid LIMIT ?2").arg(columns));
        qint64 after = std::numeric_limits<qint64>::min();
        for (bool more = true; more;) {
            slice.reset();
            giveWayToTheWindow();
            slice.bind(1, after);
            slice.bind(2, SliceRows);
            const quint64 waits = Connection::fileWaits();
            int rows = 0;
            bool yielded = false;
            while (!yielded && slice.step()) {
                after = sqlite3_column_int64(slice.handle(), 0);
                m_row(slice);
                ++rows;
                yielded = Connection::fileWaits() != waits || windowBusy();
            }
            more = yielded || rows == SliceRows;
        }
        return true;
    } catch (...) {
        // A failed or stopped read leaves nothing: the owner reads the table itself.
        return false;
    }
}

bool TransactionsSliceReader::windowBusy() const
{
    return ForegroundWork::busy() && !m_waitedFor.load(std::memory_order_relaxed);
}

void TransactionsSliceReader::giveWayToTheWindow() const
{
    while (windowBusy() && !m_stopping.load(std::memory_order_relaxed))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

PassSchedule::PassSchedule(Connection &connection) : m_connection(connection), m_inbox(std::make_unique<QObject>()) {}

PassSchedule::~PassSchedule() = default;

void PassSchedule::setBook(std::function<PassBook()> book, std::function<void()> arrived)
{
    m_book = std::move(book);
    m_arrived = std::move(arrived);
}

std::optional<PassBook> PassSchedule::begin()
{
    sqlite3 *db = m_connection.handle();
    // Inside a transaction the worker would not see this connection's uncommitted rows.
    if (!m_book || m_failed >= MaxFailedPasses || !db || !sqlite3_get_autocommit(db))
        return std::nullopt;
    if (pragma(m_connection, "PRAGMA page_count") * pragma(m_connection, "PRAGMA page_size") < m_thresholdBytes)
        return std::nullopt;
    PassBook book = m_book();
    if (book.path.isEmpty())
        return std::nullopt;
    m_start = m_connection.bookState();
    ++m_number;
    return book;
}

std::function<void()> PassSchedule::notice()
{
    // A stopped pass still says it finished: its notice names its pass, so that it is never taken
    // for a newer one (which would then be waited for).
    return [this, pass = m_number, inbox = m_inbox.get()] {
        QMetaObject::invokeMethod(
            inbox,
            [this, pass] {
                if (latest(pass) && m_arrived)
                    m_arrived();
            },
            Qt::QueuedConnection);
    };
}

bool PassSchedule::unchanged() const
{
    sqlite3 *db = m_connection.handle();
    return db && sqlite3_get_autocommit(db) && m_connection.bookState() == m_start;
}
