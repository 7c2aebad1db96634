#include "NotesHistory.h"

#include "NotesReader.h"
#include "engine/Connection.h"
#include "engine/DbError.h"
#include "engine/Statement.h"
#include "model.h"

#include <sqlcipher/sqlite3.h>

namespace {

// Passes on the worker that may fail in a row (the book changed while they read) before the
// table is read on the caller's thread.
constexpr int MaxFailedPasses = 3;
// Texts whose folded form is kept for the row triggers.
constexpr int MaxFolds = 4096;

// %1 stands for the instance's name. The arguments: sign, notes, typeid, catid, tdate, amount.
const char *const triggerSql[] = {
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
static_assert(ttExpense == 1, "the triggers take the outflow of type 1");

QByteArray named(const char *sql, const QByteArray &name)
{
    return QByteArray(sql).replace("%1", name);
}

// Stands in for the change function once the history is gone, so that a trigger left behind can
// never reach a dead object nor fail a write.
void ignoreChange(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_null(context);
}

QString valueText(sqlite3_value *value)
{
    const auto *text = static_cast<const char16_t *>(sqlite3_value_text16(value));
    return text ? QString::fromUtf16(text, sqlite3_value_bytes16(value) / 2) : QString();
}

} // namespace

struct NotesHistoryCallbacks
{
    static void change(sqlite3_context *context, int argc, sqlite3_value **argv)
    {
        auto *self = static_cast<NotesHistory *>(sqlite3_user_data(context));
        sqlite3_result_null(context);
        if (!self || argc != 6 || !self->m_valid || sqlite3_value_type(argv[1]) == SQLITE_NULL)
            return;
        // An import writes the same few texts many times: each is folded once.
        const QString notes = valueText(argv[1]);
        auto folded = self->m_folds.constFind(notes);
        if (folded == self->m_folds.cend()) {
            if (self->m_folds.size() >= MaxFolds)
                self->m_folds.clear();
            folded = self->m_folds.insert(notes, NotesDictionary::fold(notes));
        }
        self->m_dictionary.add(sqlite3_value_int(argv[0]), *folded, notes, sqlite3_value_int(argv[2]),
                               sqlite3_value_int(argv[3]), sqlite3_value_double(argv[4]),
                               sqlite3_value_double(argv[5]));
    }
};

NotesHistory::NotesHistory(Connection &connection) : m_connection(connection), m_inbox(std::make_unique<QObject>())
{
    static int instances = 0;
    m_name = "quillary_notes_" + QByteArray::number(++instances);
    // Rows the triggers counted may have been undone.
    m_failedWrites = QObject::connect(&m_connection, &Connection::executeFailed, [this] { m_valid = false; });
    m_rollbacks = QObject::connect(&m_connection, &Connection::rolledBack, [this] { m_valid = false; });
    // Maintenance closes the book to copy, convert or replace it: no reader may hold it then.
    m_closing = QObject::connect(&m_connection, &Connection::aboutToClose, [this] { m_reader.reset(); });
}

NotesHistory::~NotesHistory()
{
    QObject::disconnect(m_failedWrites);
    QObject::disconnect(m_rollbacks);
    QObject::disconnect(m_closing);
    m_reader.reset();
    uninstall();
}

void NotesHistory::setBackgroundPass(std::function<Book()> book, std::function<void()> ready)
{
    m_book = std::move(book);
    m_ready = std::move(ready);
}

qint64 NotesHistory::pragma(const char *sql) const
{
    Statement statement = m_connection.prepareNative(QString::fromLatin1(sql));
    return statement.step() ? sqlite3_column_int64(statement.handle(), 0) : 0;
}

bool NotesHistory::stillValid() const
{
    if (!m_valid || m_connection.handle() != m_installedOn || m_connection.openSerial() != m_serial)
        return false;
    // A rebuilt table has lost the triggers; another connection's writes never passed them.
    return pragma("PRAGMA schema_version") == m_schemaVersion && pragma("PRAGMA data_version") == m_dataVersion;
}

const NotesDictionary *NotesHistory::current()
{
    if (!m_connection.isOpen())
        return nullptr;
    if (stillValid())
        return &m_dictionary;
    if (m_reader || startPass())
        return nullptr;
    build();
    return m_valid ? &m_dictionary : nullptr;
}

void NotesHistory::prefetch()
{
    if (m_connection.isOpen() && !m_reader && !stillValid())
        startPass();
}

const NotesDictionary *NotesHistory::currentOrWait()
{
    if (!m_connection.isOpen())
        return nullptr;
    if (m_reader)
        adoptPass();
    if (!stillValid())
        build();
    return m_valid ? &m_dictionary : nullptr;
}

void NotesHistory::drop()
{
    m_reader.reset();
    m_valid = false;
    m_dictionary.clear();
    m_folds.clear();
    uninstall();
}

bool NotesHistory::prepareHandle()
{
    m_valid = false;
    m_dictionary.clear();
    sqlite3 *db = m_connection.handle();
    if (!db)
        return false;
    // The previous handle closed with its triggers; only a live one is cleaned.
    if (m_installedOn && (m_installedOn != db || m_connection.openSerial() != m_serial))
        m_installedOn = nullptr;
    m_serial = m_connection.openSerial();
    install();
    return m_installedOn != nullptr;
}

void NotesHistory::build()
{
    // The triggers are in place before the pass, and nothing writes during it.
    if (!prepareHandle())
        return;
    Statement pass = m_connection.prepareNative(
        QStringLiteral("SELECT %1 FROM transactions WHERE notes IS NOT NULL").arg(QLatin1String(NotesReader::Columns)));
    NotesDictionary dictionary;
    NotesReader::Folds folds;
    while (pass.step())
        NotesReader::addRow(dictionary, pass, 0, folds);
    ++m_passes;
    take(std::move(dictionary));
}

void NotesHistory::take(NotesDictionary dictionary)
{
    m_dictionary = std::move(dictionary);
    m_schemaVersion = pragma("PRAGMA schema_version");
    m_dataVersion = pragma("PRAGMA data_version");
    m_valid = true;
}

bool NotesHistory::startPass()
{
    sqlite3 *db = m_connection.handle();
    // Inside a transaction the worker would not see this connection's uncommitted rows.
    if (!m_book || m_failedPasses >= MaxFailedPasses || !db || !sqlite3_get_autocommit(db))
        return false;
    if (pragma("PRAGMA page_count") * pragma("PRAGMA page_size") < m_backgroundBytes)
        return false;
    const Book book = m_book();
    if (book.path.isEmpty())
        return false;
    m_passStart = m_connection.bookState();
    const quint64 pass = ++m_passNumber;
    m_reader = std::make_unique<NotesReader>(book.path, book.password, [this, pass, inbox = m_inbox.get()] {
        QMetaObject::invokeMethod(
            inbox, [this, pass] { passFinished(pass); }, Qt::QueuedConnection);
    });
    return true;
}

void NotesHistory::passFinished(quint64 pass)
{
    // A pass that was taken over or stopped meanwhile has nothing more to say.
    if (!m_reader || pass != m_passNumber)
        return;
    try {
        adoptPass();
    } catch (const DbError &) {
        m_valid = false;
    }
    if (m_ready)
        m_ready();
}

bool NotesHistory::adoptPass()
{
    const std::unique_ptr<NotesReader> reader = std::move(m_reader);
    std::optional<NotesDictionary> dictionary = reader->take();
    if (dictionary)
        ++m_passes;
    sqlite3 *db = m_connection.handle();
    if (!dictionary || !db || !sqlite3_get_autocommit(db) || m_connection.bookState() != m_passStart ||
        !prepareHandle()) {
        ++m_failedPasses;
        return false;
    }
    take(std::move(*dictionary));
    m_failedPasses = 0;
    return true;
}

void NotesHistory::install()
{
    sqlite3 *db = m_connection.handle();
    // REPLACE removes rows without delete triggers unless triggers may recurse.
    bool ok = sqlite3_create_function_v2(db, m_name.constData(), 6, SQLITE_UTF8, this, &NotesHistoryCallbacks::change,
                                         nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, "PRAGMA recursive_triggers = ON", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const char *sql : triggerSql)
        ok = ok && sqlite3_exec(db, named(sql, m_name).constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    m_installedOn = db;
    if (!ok) {
        uninstall();
        m_installedOn = nullptr;
    }
}

void NotesHistory::uninstall() noexcept
{
    sqlite3 *db = m_connection.handle();
    if (!m_installedOn || db != m_installedOn || m_connection.openSerial() != m_serial)
        return;
    for (const char *suffix : {"_insert", "_delete", "_update"}) {
        const QByteArray sql = "DROP TRIGGER IF EXISTS temp." + m_name + suffix;
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    }
    sqlite3_create_function_v2(db, m_name.constData(), 6, SQLITE_UTF8, nullptr, &ignoreChange, nullptr, nullptr,
                               nullptr);
    m_installedOn = nullptr;
}
