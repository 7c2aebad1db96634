/*
 * Keeps a dictionary of the book's transaction notes current. The table is read once, either here
 * in build or on a worker through m_pass, whose result adoptPass takes in. After that, temporary
 * triggers on transactions call NotesHistoryCallbacks::change with a sign of +1 or -1 for each row
 * change, so the dictionary follows every insert, delete and update. m_follower tells whether the
 * kept dictionary still matches the book; when it does not, the next call to current or
 * currentOrWait reads the table again. Folded forms of non-ASCII texts are cached, up to MaxFolds
 * at a time, in m_folds for the triggers and in each Tally for a pass.
 */
#include "NotesHistory.h"

#include "engine/Connection.h"
#include "engine/DbError.h"
#include "engine/Statement.h"
#include "model.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>

namespace {

// Texts whose folded form is kept.
constexpr int MaxFolds = 4096;

// A book or an import writes the same few texts many times: a text with accents to take apart is
// folded once and kept. Plain ASCII folds as fast as it is looked up, and a file of unique texts
// would only fill the cache.
QString foldedOnce(const QString &notes, QHash<QString, QString> &kept)
{
    // Pure ASCII texts skip the cache entirely, so they never take up any of its MaxFolds places.
    if (std::all_of(notes.cbegin(), notes.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return NotesDictionary::fold(notes);
    auto found = kept.constFind(notes);
    if (found == kept.cend()) {
        // When the cache is full it is emptied in one go rather than entry by entry, which bounds
        // its size at MaxFolds texts.
        if (kept.size() >= MaxFolds)
            kept.clear();
        found = kept.insert(notes, NotesDictionary::fold(notes));
    }
    return *found;
}

// %1 stands for the instance's name. The arguments: sign, notes, typeid, catid, tdate, amount.
const TransactionsFollower::Triggers triggers = {
    "CREATE TEMP TRIGGER IF NOT EXISTS %1_insert AFTER INSERT ON transactions BEGIN "
    "SELECT %1(1, new.notes, new.typeid, new.catid, new.tdate, "
    "CASE WHEN new.typeid = 1 THEN new.outflow ELSE new.inflow END); END",
    "CREATE TEMP TRIGGER IF NOT EXISTS %1_delete AFTER DELETE ON transactions BEGIN "
    "SELECT %1(-1, old.notes, old.typeid, old.catid, old.tdate, "
    "CASE WHEN old.typeid = 1 THEN old.outflow ELSE old.inflow END); END",
    "CREATE TEMP TRIGGER IF NOT EXISTS %1_update AFTER UPDATE OF notes, typeid, catid, tdate, inflow, outflow "
    "ON transactions BEGIN "
    "SELECT %1(-1, old.notes, old.typeid, old.catid, old.tdate, "
    "CASE WHEN old.typeid = 1 THEN old.outflow ELSE old.inflow END); "
    "SELECT %1(1, new.notes, new.typeid, new.catid, new.tdate, "
    "CASE WHEN new.typeid = 1 THEN new.outflow ELSE new.inflow END); END",
};
// The CASE in each trigger hard-codes 1 as the expense type. This check fails the build if
// ttExpense ever changes, because the triggers would then take the wrong amount column.
static_assert(ttExpense == 1, "the triggers take the outflow of type 1");

QString columnText(sqlite3_stmt *row, int column)
{
    // sqlite3_column_text16 gives null for a NULL column, and that becomes a null QString. The
    // byte count is halved to get the number of UTF-16 code units.
    const auto *text = static_cast<const char16_t *>(sqlite3_column_text16(row, column));
    return text ? QString::fromUtf16(text, sqlite3_column_bytes16(row, column) / 2) : QString();
}

QString valueText(sqlite3_value *value)
{
    const auto *text = static_cast<const char16_t *>(sqlite3_value_text16(value));
    return text ? QString::fromUtf16(text, sqlite3_value_bytes16(value) / 2) : QString();
}

} // namespace

struct NotesHistoryCallbacks
{
    // This is registered as the SQL function that the triggers call with six arguments, and the
    // user data is the NotesHistory. Its result is set to NULL because the trigger's SELECT
    // discards it.
    static void change(sqlite3_context *context, int argc, sqlite3_value **argv)
    {
        auto *self = static_cast<NotesHistory *>(sqlite3_user_data(context));
        sqlite3_result_null(context);
        // Rows are ignored while the follower is not counting. Rows with NULL notes are ignored
        // too, which matches the full read's WHERE notes IS NOT NULL.
        if (!self || argc != 6 || !self->m_follower.counting() || sqlite3_value_type(argv[1]) == SQLITE_NULL)
            return;
        const QString notes = valueText(argv[1]);
        // An update arrives as two calls: -1 with the old row, then +1 with the new one.
        self->m_dictionary.add(sqlite3_value_int(argv[0]), foldedOnce(notes, self->m_folds), notes,
                               sqlite3_value_int(argv[2]), sqlite3_value_int(argv[3]), sqlite3_value_double(argv[4]),
                               sqlite3_value_double(argv[5]));
    }
};

const char *const NotesHistory::Tally::Columns = "notes, typeid, catid, tdate, inflow, outflow";

// first is the column of notes within Columns, so the other fields follow at offsets +1 typeid, +2
// catid, +3 tdate, +4 inflow and +5 outflow. For example, with first 0 and typeid 1, the amount
// comes from column 5 (outflow), as it does in the triggers.
void NotesHistory::Tally::addRow(const Statement &row, int first)
{
    sqlite3_stmt *handle = row.handle();
    if (sqlite3_column_type(handle, first) == SQLITE_NULL)
        return;
    const int typeId = sqlite3_column_int(handle, first + 1);
    const double amount = sqlite3_column_double(handle, first + (typeId == ttExpense ? 5 : 4));
    const QString notes = columnText(handle, first);
    dictionary.add(1, foldedOnce(notes, folds), notes, typeId, sqlite3_column_int(handle, first + 2),
                   sqlite3_column_double(handle, first + 3), amount);
}

NotesHistory::NotesHistory(Connection &connection)
    : m_connection(connection),
      m_follower(connection, "quillary_notes_", triggers, 6, &NotesHistoryCallbacks::change, this),
      m_pass(connection)
{
    // Maintenance closes the book to copy, convert or replace it: no reader may hold it then.
    m_closing = QObject::connect(&m_connection, &Connection::aboutToClose, [this] { m_pass.stop(); });
}

// The disconnect comes first so that aboutToClose can no longer reach a destroyed object. The
// worker is then stopped before any member its callback touches is destroyed.
NotesHistory::~NotesHistory()
{
    QObject::disconnect(m_closing);
    m_pass.stop();
}

void NotesHistory::setBackgroundPass(std::function<Book()> book, std::function<void()> ready)
{
    m_ready = std::move(ready);
    m_pass.schedule().setBook(std::move(book), [this] { passFinished(); });
}

// Answers in a fixed order: null when no book is open; the kept dictionary when it is current;
// null when the pass goes to the worker; otherwise the table is read here. If build could not
// install the triggers, the result is null.
const NotesDictionary *NotesHistory::current()
{
    if (!m_connection.isOpen())
        return nullptr;
    if (m_follower.current())
        return &m_dictionary;
    if (m_pass.start())
        return nullptr;
    build();
    return m_follower.counting() ? &m_dictionary : nullptr;
}

void NotesHistory::prefetch()
{
    // Starts a pass only when none is running and the dictionary is stale.
    if (m_connection.isOpen() && !m_pass.running() && !m_follower.current())
        m_pass.start();
}

const NotesDictionary *NotesHistory::currentOrWait()
{
    if (!m_connection.isOpen())
        return nullptr;
    // A running pass is awaited and adopted. If it was stale or failed, the follower is not
    // current, and build reads the table here.
    if (m_pass.running())
        adoptPass();
    if (!m_follower.current())
        build();
    return m_follower.counting() ? &m_dictionary : nullptr;
}

void NotesHistory::drop()
{
    // The pass is stopped first so that it cannot be adopted after the triggers are taken off.
    m_pass.stop();
    m_follower.uninstall();
    m_dictionary.clear();
    m_folds.clear();
}

void NotesHistory::build()
{
    // The dictionary is cleared first, so a failed install or a DbError thrown by the read leaves
    // it empty rather than half-filled.
    m_dictionary.clear();
    // The triggers are in place before the pass, and nothing writes during it.
    if (!m_follower.install())
        return;
    Statement pass = m_connection.prepareNative(
        QStringLiteral("SELECT %1 FROM transactions WHERE notes IS NOT NULL").arg(QLatin1String(Tally::Columns)));
    Tally tally;
    while (pass.step())
        tally.addRow(pass, 0);
    ++m_passes;
    take(std::move(tally.dictionary));
}

void NotesHistory::take(NotesDictionary dictionary)
{
    m_dictionary = std::move(dictionary);
    // Tells the follower that the dictionary matches the book as of now.
    m_follower.markCurrent();
}

void NotesHistory::passFinished()
{
    // A pass that was taken over or stopped meanwhile has nothing more to say.
    if (!m_pass.running())
        return;
    try {
        adoptPass();
    } catch (const DbError &) {
        // A failed adoption makes the follower lose the dictionary, so the next question reads the
        // table again. The ready callback still runs.
        m_follower.lose();
    }
    if (m_ready)
        m_ready();
}

bool NotesHistory::adoptPass()
{
    using Outcome = BackgroundPass<Tally>::Outcome;
    // The triggers are installed before the tally is taken. If the install fails, the lambda
    // returns false and the dictionary stays empty.
    const Outcome outcome = m_pass.finish([this](Tally &&tally) {
        m_dictionary.clear();
        if (!m_follower.install())
            return false;
        take(std::move(tally.dictionary));
        return true;
    });
    // Stale and Taken both mean the table was read, so both count in passes(). Only Taken means
    // the tally was adopted.
    if (outcome == Outcome::Stale || outcome == Outcome::Taken)
        ++m_passes;
    return outcome == Outcome::Taken;
}
