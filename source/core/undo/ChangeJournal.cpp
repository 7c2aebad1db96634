/*
 * Follows row changes in the book's tables through TEMP triggers that call an SQL function
 * registered on the connection, and writes the recorded rows back for undo and redo. install()
 * finds which followed tables exist and reads their columns, then makes three triggers per table;
 * each trigger calls Callbacks::row, which hands the row's old values to record(). record() keeps
 * only a row's first change in a step and folds new rows with consecutive keys into NewRun
 * entries. takeChange() expands those runs, reads every row as it is now and builds a BookChange.
 * apply() checks that the book still matches that change, then rewrites the rows in one
 * transaction with recording paused.
 */
#include "ChangeJournal.h"

#include "engine/Connection.h"
#include "engine/SqlIdentifier.h"
#include "engine/Statement.h"
#include "engine/Transaction.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <algorithm>
#include <optional>
#include <sqlcipher/sqlite3.h>
#include <vector>

namespace {

// Keys read back in one statement (SQLite allows 999 parameters).
constexpr int KeysPerRead = 400;

// The names are translated when the tables are read (context "ChangeJournal").
struct Followed
{
    // The SQL table name; install() matches it against the book's tables without regard to case.
    const char *table;
    const char *rowName;
    const char *rowsName;
    const char *rowsInText;
};
// Only the entries whose table exists in the book are followed. A table's number in the triggers
// and in BookChange::Row is its position among the tables found, not its position in this array.
const Followed followedTables[] = {
    {"transactions", QT_TRANSLATE_NOOP("ChangeJournal", "Transaction"),
     QT_TRANSLATE_NOOP("ChangeJournal", "Transactions"), QT_TRANSLATE_NOOP("ChangeJournal", "transactions")},
    {"schedule", QT_TRANSLATE_NOOP("ChangeJournal", "Recurring Transaction"),
     QT_TRANSLATE_NOOP("ChangeJournal", "Recurring Transactions"),
     QT_TRANSLATE_NOOP("ChangeJournal", "recurring transactions")},
    {"categories", QT_TRANSLATE_NOOP("ChangeJournal", "Category"), QT_TRANSLATE_NOOP("ChangeJournal", "Categories"),
     QT_TRANSLATE_NOOP("ChangeJournal", "categories")},
    {"budgets", QT_TRANSLATE_NOOP("ChangeJournal", "Budget"), QT_TRANSLATE_NOOP("ChangeJournal", "Budgets"),
     QT_TRANSLATE_NOOP("ChangeJournal", "budgets")},
};

// Converts one SQLite argument to a QVariant by its storage type. Text and blobs are copied with
// their byte length, so embedded zero bytes are kept. NULL and any other type give an invalid
// QVariant.
QVariant valueOf(sqlite3_value *value)
{
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(value));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(value)),
                                          sqlite3_value_bytes(value)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_value_blob(value)), sqlite3_value_bytes(value)));
    default:
        return QVariant();
    }
}

// Joins each column name, quoted by SqlIdentifier::quote and preceded by `prefix`. With withKey
// false the key column is left out. For example, with columns (id, date, amount), key 0 and prefix
// "old.", the list holds three names with the key and two without it.
QString columnList(const JournalTable &table, const QString &prefix, bool withKey)
{
    QStringList names;
    for (int i = 0; i < table.columns.size(); ++i) {
        if (withKey || i != table.keyColumn)
            names << prefix + SqlIdentifier::quote(table.columns.at(i));
    }
    return names.join(QStringLiteral(", "));
}

// The key goes to ?1, the other columns to ?2, ?3, ... in table order. OR FAIL: one row each, so
// there is nothing of the statement to take back, and SQLite keeps no statement journal for it (on
// a table with triggers that would encrypt every touched page once more per row).
QString insertSql(const JournalTable &table)
{
    QStringList marks;
    // The marks match the names from columnList. With 5 columns and a key, the marks are ?2..?5
    // for the 4 non-key names. With no key (-1), the bound becomes 6, so the marks are ?2..?6 for
    // all 5 names.
    for (int position = 2; position <= table.columns.size() + (table.keyColumn < 0 ? 1 : 0); ++position)
        marks << QStringLiteral("?%1").arg(position);
    return QStringLiteral("INSERT OR FAIL INTO %1 (rowid, %2) VALUES (?1, %3)")
        .arg(SqlIdentifier::quote(table.name), columnList(table, QString(), false), marks.join(QStringLiteral(", ")));
}

QString updateSql(const JournalTable &table)
{
    QStringList assignments;
    // position rises only for non-key columns, so the Nth non-key column in table order gets ?N+1.
    // apply() binds in that same order.
    for (int c = 0, position = 2; c < table.columns.size(); ++c) {
        if (c != table.keyColumn)
            assignments << SqlIdentifier::quote(table.columns.at(c)) + QStringLiteral(" = ?%1").arg(position++);
    }
    return QStringLiteral("UPDATE OR FAIL %1 SET %2 WHERE rowid = ?1")
        .arg(SqlIdentifier::quote(table.name), assignments.join(QStringLiteral(", ")));
}

// Stands in for the record function once the journal is gone, so that a trigger left behind can
// never reach a dead object nor fail a write.
void ignoreRow(sqlite3_context *context, int, sqlite3_value **)
{
    // Gives NULL and ignores every argument, so a trigger that still calls this name does nothing.
    sqlite3_result_null(context);
}

} // namespace

// A nested struct so that a plain C callback can reach record() and m_paused.
struct ChangeJournal::Callbacks
{
    // Called by each trigger. argv[0] is the table number and argv[1] the rowid. After those come
    // the old column values in table order, or nothing for a new row.
    static void row(sqlite3_context *context, int argc, sqlite3_value **argv)
    {
        sqlite3_result_null(context);
        auto *self = static_cast<ChangeJournal *>(sqlite3_user_data(context));
        // Calls made while apply() has paused recording are ignored, as are calls that lack the
        // two leading arguments.
        if (!self || argc < 2 || self->m_paused)
            return;
        // Two arguments: the row is new; more: the row as it was, column by column.
        RowValues before;
        if (argc > 2) {
            QVector<QVariant> values;
            values.reserve(argc - 2);
            for (int i = 2; i < argc; ++i)
                values << valueOf(argv[i]);
            before = std::move(values);
        }
        self->record(sqlite3_value_int(argv[0]), sqlite3_value_int64(argv[1]), std::move(before));
    }
};

ChangeJournal::ChangeJournal(Connection &connection, QObject *parent) : QObject(parent), m_connection(connection)
{
    // Each journal gets its own function and trigger name prefix, so two journals on one handle
    // never replace each other's function or triggers.
    static int instances = 0;
    m_name = "quillary_journal_" + QByteArray::number(++instances);
}

ChangeJournal::~ChangeJournal()
{
    uninstall();
}

bool ChangeJournal::actionOpen() const
{
    // A step stays open while the connection is inside a transaction, since its writes may still
    // be rolled back.
    return m_connection.inTransaction();
}

bool ChangeJournal::isInstalled() const
{
    // Both the same handle pointer and the same open serial are required, so a handle that was
    // closed and opened again is not taken as installed, even when the new handle has the same
    // address.
    return m_installedOn && m_connection.handle() == m_installedOn && m_connection.openSerial() == m_serial;
}

void ChangeJournal::forget()
{
    m_rows.clear();
    m_newRuns.clear();
    m_rowIndex.clear();
}

bool ChangeJournal::install()
{
    // Rows recorded on an earlier handle refer to that book state and are dropped before anything
    // else happens.
    forget();
    // Whatever comes of it, steps recorded on an earlier handle no longer apply.
    const auto announce = qScopeGuard([this] { Q_EMIT reinstalled(); });
    sqlite3 *db = m_connection.handle();
    // Triggers still on the current handle are dropped before new ones are made, so none are
    // doubled.
    if (isInstalled())
        uninstall();
    m_installedOn = nullptr;
    if (!db)
        return false;

    // A new list is made on each install. apply() compares a change's list pointer with m_tables,
    // so any change taken before this install is refused from here on.
    auto tables = std::make_shared<QVector<JournalTable>>();
    const QStringList existing = m_connection.tableNames();
    for (const Followed &followed : followedTables) {
        const QString name = QString::fromLatin1(followed.table);
        if (!existing.contains(name, Qt::CaseInsensitive))
            continue;
        JournalTable table;
        table.name = name;
        table.rowName = QCoreApplication::translate("ChangeJournal", followed.rowName);
        table.rowsName = QCoreApplication::translate("ChangeJournal", followed.rowsName);
        table.rowsInText = QCoreApplication::translate("ChangeJournal", followed.rowsInText);
        // The AutoIncrement column becomes the key column; with none, keyColumn stays -1. Columns
        // are kept in the order the connection reports them, which is the order of stored values.
        for (const ColumnInfo &column : m_connection.columns(name)) {
            if (column.type == ColumnType::AutoIncrement)
                table.keyColumn = int(table.columns.size());
            table.columns << column.name;
        }
        tables->append(table);
    }
    m_tables = tables;

    // Argument count -1 registers the function for any number of arguments, because the insert
    // trigger passes two and the others pass two plus one per column. The user data is this
    // journal.
    bool ok = sqlite3_create_function_v2(db, m_name.constData(), -1, SQLITE_UTF8, this, &Callbacks::row, nullptr,
                                         nullptr, nullptr) == SQLITE_OK;
    // `ok` stops the loop at the first failure; the triggers made up to then are dropped by
    // uninstall() below.
    for (int t = 0; ok && t < m_tables->size(); ++t) {
        const JournalTable &table = m_tables->at(t);
        // The trigger names are the function name plus the table number, for example
        // prefix_2_insert, so uninstall() can rebuild them without reading the schema.
        const QString trigger = QString::fromLatin1(m_name) + QLatin1Char('_') + QString::number(t);
        const QString quoted = SqlIdentifier::quote(table.name);
        // The call is left open, and each statement closes it: "name(0" becomes "name(0,
        // new.rowid)" for an insert.
        const QString call = QString::fromLatin1(m_name) + QLatin1Char('(') + QString::number(t);
        // Insert passes only the new rowid, which marks the row as new. Delete passes the old
        // rowid and all old values. Update does the same for the old row, then also records the
        // new rowid as a new row when the update moved the row to another key.
        const QStringList statements = {
            QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1_insert AFTER INSERT ON %2 BEGIN SELECT %3, new.rowid); END")
                .arg(trigger, quoted, call),
            QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1_delete AFTER DELETE ON %2 BEGIN "
                           "SELECT %3, old.rowid, %4); END")
                .arg(trigger, quoted, call, columnList(table, QStringLiteral("old."), true)),
            QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS %1_update AFTER UPDATE ON %2 BEGIN "
                           "SELECT %3, old.rowid, %4); SELECT %3, new.rowid) WHERE new.rowid IS NOT old.rowid; END")
                .arg(trigger, quoted, call, columnList(table, QStringLiteral("old."), true)),
        };
        for (const QString &sql : statements)
            ok = ok && sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Set even when a statement failed, so that uninstall() sees the journal as installed and
    // drops whatever was made.
    m_installedOn = db;
    m_serial = m_connection.openSerial();
    if (!ok) {
        uninstall();
        return false;
    }
    return true;
}

void ChangeJournal::uninstall() noexcept
{
    sqlite3 *db = m_connection.handle();
    // On a handle other than the one installed on, nothing is dropped; only the pointer is
    // cleared.
    if (!isInstalled()) {
        m_installedOn = nullptr;
        return;
    }
    for (int t = 0; m_tables && t < m_tables->size(); ++t) {
        for (const char *suffix : {"_insert", "_delete", "_update"}) {
            // The temp. schema prefix limits the drop to the connection-only triggers.
            const QByteArray sql = "DROP TRIGGER IF EXISTS temp." + m_name + '_' + QByteArray::number(t) + suffix;
            sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        }
    }
    // Registering the same name with the same argument count replaces the function, so any trigger
    // that is left calls ignoreRow with no user data.
    sqlite3_create_function_v2(db, m_name.constData(), -1, SQLITE_UTF8, nullptr, &ignoreRow, nullptr, nullptr,
                               nullptr);
    m_installedOn = nullptr;
}

bool ChangeJournal::recorded(int table, qint64 key) const
{
    // A row already in m_rows is found by hash; a new row inside a run is found by range.
    if (m_rowIndex.contains(QPair<int, qint64>(table, key)))
        return true;
    // Few runs: one for each action's stretch of new rows.
    return std::any_of(m_newRuns.cbegin(), m_newRuns.cend(), [table, key](const NewRun &run) {
        return run.table == table && key >= run.first && key <= run.last;
    });
}

void ChangeJournal::record(int table, qint64 key, RowValues before)
{
    // A table number outside the current list, or a call with no tables read, is ignored.
    if (m_paused || !m_tables || table < 0 || table >= m_tables->size())
        return;
    // Only the row as it was before its first change in this step counts.
    if (recorded(table, key))
        return;
    // Checked before this row is added, so changeStarted fires only for the first row of a step.
    const bool first = !hasChanges();
    const int position = int(m_rows.size());
    // Extends the last run when it sits at the end of the record (no row after it), is of the same
    // table, and this new key follows its last key. Example: with run 10..12 at position 3 and
    // three rows in m_rows, key 13 makes the run 10..13.
    if (!before && !m_newRuns.isEmpty() && m_newRuns.last().position == position &&
        m_newRuns.last().table == table && m_newRuns.last().last == key - 1) {
        m_newRuns.last().last = key;
        return;
    }
    // Turns the last row into a run when both it and this row are new, of one table, with keys k-1
    // and k, and no run already sits at the end. Example: with rows [A, new 7], key 8 removes row
    // 7 and adds run 7..8 at position 1, which key 9 then extends.
    if (!before && position > 0 && !m_rows.last().before && m_rows.last().table == table &&
        m_rows.last().key == key - 1 && (m_newRuns.isEmpty() || m_newRuns.last().position < position)) {
        // The second new row in a row of keys starts a run, taking the first along.
        m_rowIndex.remove(QPair<int, qint64>(table, key - 1));
        m_rows.removeLast();
        m_newRuns.append({table, key - 1, key, position - 1});
        return;
    }
    BookChange::Row row;
    row.table = table;
    row.key = key;
    row.before = std::move(before);
    // The index is only checked for presence, by recorded(); the position value is not read.
    m_rowIndex.insert(QPair<int, qint64>(table, key), position);
    m_rows << std::move(row);
    if (first)
        Q_EMIT changeStarted();
}

QVector<BookChange::Row> ChangeJournal::takeRows()
{
    // The members are cleared after the move, so the journal is empty for the next step whatever
    // the moved-from state is.
    QVector<BookChange::Row> rows = std::move(m_rows);
    const QVector<NewRun> runs = std::move(m_newRuns);
    m_rows.clear();
    m_newRuns.clear();
    m_rowIndex.clear();
    if (runs.isEmpty())
        return rows;
    QVector<BookChange::Row> all;
    // The rows plus the length of every run, so `all` is allocated once even for long runs.
    qsizetype count = rows.size();
    for (const NewRun &run : runs)
        count += run.last - run.first + 1;
    all.reserve(count);
    int next = 0;
    // Rows before each run's position are copied first, then one new row (no before) per key of
    // the run. Example: rows [A, B] with run 7..8 at position 1 give [A, 7, 8, B].
    for (const NewRun &run : runs) {
        for (; next < run.position; ++next)
            all << std::move(rows[next]);
        for (qint64 key = run.first; key <= run.last; ++key) {
            BookChange::Row row;
            row.table = run.table;
            row.key = key;
            all << std::move(row);
        }
    }
    for (; next < rows.size(); ++next)
        all << std::move(rows[next]);
    return all;
}

bool ChangeJournal::readRows(int table, const QVector<qint64> &keys, QHash<qint64, QVector<QVariant>> &found,
                             const std::function<bool(int read)> &progress) const
{
    // The rowid is read first, then every column including the key, so the values line up with the
    // recorded before values.
    const JournalTable &described = m_tables->at(table);
    const QString select = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid IN (")
                               .arg(columnList(described, QString(), true), SqlIdentifier::quote(described.name));
    // Keys go in chunks of KeysPerRead, each with its own statement, because the last chunk has
    // fewer marks. Keys with no row are simply absent from `found`.
    for (int start = 0; start < keys.size(); start += KeysPerRead) {
        const int count = std::min(KeysPerRead, int(keys.size()) - start);
        QStringList marks;
        for (int i = 0; i < count; ++i)
            marks << QStringLiteral("?");
        Statement read = m_connection.prepareNative(select + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
        for (int i = 0; i < count; ++i)
            read.bind(i + 1, keys.at(start + i));
        while (read.step()) {
            QVector<QVariant> values;
            values.reserve(described.columns.size());
            for (int c = 0; c < described.columns.size(); ++c)
                values << read.value(c + 1);
            found.insert(read.value(0).toLongLong(), std::move(values));
        }
        // progress hears each chunk's key count; false from it stops, with `found` only partly
        // filled.
        if (progress && !progress(count))
            return false;
    }
    return true;
}

RowValues ChangeJournal::CurrentRows::of(const BookChange::Row &row) const
{
    // A key that is not in the table's hash means the row does not exist now.
    const auto found = tables.at(row.table).constFind(row.key);
    if (found == tables.at(row.table).cend())
        return std::nullopt;
    return found.value();
}

ChangeJournal::CurrentRows ChangeJournal::currentRows(const QVector<BookChange::Row> &rows,
                                                      const std::function<bool(int read)> &progress,
                                                      bool *stopped) const
{
    CurrentRows now;
    // Keys are grouped by table so that each table is read with its own statement.
    now.tables.resize(m_tables->size());
    QVector<QVector<qint64>> keys(m_tables->size());
    for (const BookChange::Row &row : rows)
        keys[row.table] << row.key;
    for (int t = 0; t < m_tables->size(); ++t) {
        // Tables after the one that was stopped are not read; `stopped` tells the caller the
        // result is incomplete.
        if (!readRows(t, keys.at(t), now.tables[t], progress)) {
            if (stopped)
                *stopped = true;
            break;
        }
    }
    return now;
}

BookChange ChangeJournal::takeChange(const QString &name)
{
    // takeRows() empties the record first, so a throw while reading loses the rows, and later
    // writes start a new step.
    QVector<BookChange::Row> rows = takeRows();
    // Without the triggers on the current handle the rows cannot be read, so the step is returned
    // with no rows.
    if (rows.isEmpty() || !isInstalled())
        return BookChange(m_tables, {}, name);

    const CurrentRows now = currentRows(rows);
    QVector<BookChange::Row> kept;
    kept.reserve(rows.size());
    for (BookChange::Row &row : rows) {
        // A row that is gone now gets no after value, so the change deletes it on redo and brings
        // it back on undo.
        row.after = now.of(row);
        // A row that is as it was (an undone part of the action) is no change.
        if (!BookChange::sameValues(row.before, row.after))
            kept << std::move(row);
    }
    return BookChange(m_tables, std::move(kept), name);
}

ChangeJournal::Outcome ChangeJournal::apply(const BookChange &change, Direction direction, const Progress &progress)
{
    Outcome outcome;
    // Pointer identity ties the change to this install: the same table list means the same handle
    // and the same columns.
    if (!isInstalled() || change.tables() != m_tables) {
        outcome.refusal = QCoreApplication::translate(
            "ChangeJournal", "The book was opened again since; this step no longer applies to it.");
        return outcome;
    }
    const bool undo = direction == Direction::Undo;
    // Nothing of the undo or redo itself is a new step.
    m_paused = true;
    const auto resume = qScopeGuard([this] { m_paused = false; });

    // The Transaction is not committed on any return before commit() below, so every refusal and
    // cancel leaves the book unchanged.
    Transaction action(m_connection);
    const QVector<BookChange::Row> &rows = change.rows();
    // Reading the rows and writing them are each half of the work.
    const qint64 total = 2 * qint64(rows.size());
    qint64 done = 0;
    // Builds the cancelled outcome for the stop during reading and for the stop during writing.
    const auto cancel = [&outcome] {
        outcome.cancelled = true;
        outcome.refusal = QCoreApplication::translate("ChangeJournal", "The step was cancelled. Nothing was changed.");
        return outcome;
    };
    // Every row is checked before anything is written.
    bool stopped = false;
    // The wrapper adds each chunk's count to `done` before passing it on, so progress sees a
    // running total.
    const CurrentRows now =
        currentRows(rows,
                    progress ? std::function<bool(int)>([&](int read) { return progress(done += read, total); })
                             : std::function<bool(int)>(),
                    &stopped);
    if (stopped)
        return cancel();
    for (const BookChange::Row &row : rows) {
        // An undo expects each row as the change left it, and a redo expects it as the change
        // found it. Any difference, including a row that now exists or is now gone, refuses the
        // whole step.
        if (!BookChange::sameValues(now.of(row), undo ? row.after : row.before)) {
            const QString rows = m_tables->at(row.table).rowsInText;
            outcome.refusal =
                undo ? QCoreApplication::translate("ChangeJournal",
                                                   "\"%1\" cannot be undone: one of its %2 was changed or deleted "
                                                   "since, perhaps by another program. Nothing was changed.")
                           .arg(change.name(), rows)
                     : QCoreApplication::translate("ChangeJournal",
                                                   "\"%1\" cannot be redone: one of its %2 was changed or deleted "
                                                   "since, perhaps by another program. Nothing was changed.")
                           .arg(change.name(), rows);
            return outcome;
        }
    }

    // One statement of each kind per table, prepared at its first use.
    struct Writers
    {
        std::optional<Statement> remove, insert, update;
    };
    std::vector<Writers> writers(m_tables->size());
    // Each statement is prepared at most once per table. The SQL comes from a lambda, so its text
    // is built only on the first use.
    const auto prepared = [this](std::optional<Statement> &statement, const auto &sql) -> Statement & {
        if (!statement)
            statement.emplace(m_connection.prepareNative(sql()));
        return *statement;
    };
    // The rows go back in the opposite order of their first change, and forward in the same order.
    constexpr int ProgressStep = 500;
    for (int n = 0; n < rows.size(); ++n) {
        // Checked on the 500th, 1000th, ... write. Example: at n = 499 with 1,000 rows, progress
        // hears 1,499 of 2,000.
        if (progress && n % ProgressStep == ProgressStep - 1 && !progress(rows.size() + n, total))
            return cancel(); // the guard rolls back
        // Example: with 3 rows, undo writes indexes 2, 1, 0 and redo writes 0, 1, 2.
        const BookChange::Row &row = rows.at(undo ? int(rows.size()) - 1 - n : n);
        const JournalTable &table = m_tables->at(row.table);
        Writers &writer = writers[row.table];
        const RowValues &wanted = undo ? row.before : row.after;
        // No wanted value means the row must not exist on this side of the change.
        if (!wanted) {
            Statement &remove = prepared(writer.remove, [&table] {
                return QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(SqlIdentifier::quote(table.name));
            });
            remove.bind(1, row.key);
            m_connection.executePrepared(remove);
            continue;
        }
        // A row that exists now is updated; otherwise it is inserted with its recorded rowid, so
        // it gets back the key it had.
        Statement &write = now.of(row) ? prepared(writer.update, [&table] { return updateSql(table); })
                                       : prepared(writer.insert, [&table] { return insertSql(table); });
        write.bind(1, row.key);
        // The key goes to ?1 and the other columns to ?2 onward in table order, matching updateSql
        // and insertSql.
        for (int c = 0, position = 2; c < table.columns.size(); ++c) {
            if (c != table.keyColumn)
                write.bind(position++, wanted->at(c));
        }
        m_connection.executePrepared(write);
    }
    // Reached only when every row was written; any throw before this leaves the transaction to
    // roll back.
    action.commit();
    outcome.applied = true;
    return outcome;
}
