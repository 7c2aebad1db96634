// Kills the program's file operations at many points and proves that the book survives each kill:
// the same executable, started with "--child", runs one operation on a prepared folder and is killed
// with SIGKILL either at the K-th call of the engine's step hook or right after the N-th call that
// changes a file (counted by the preloaded killshim library). After every kill the parent checks the
// folder the way the next start of the program would see it.
//
// QUILLARY_KILL_FULL=1 runs every system-call kill point (some minutes per operation); by default a
// long range is sampled evenly.
// QUILLARY_KILL_VERBOSE=1 lists every failing kill point, also those of a known fault.
// QUILLARY_KILL_IMPORT_ROWS=N imports N rows in the large import (default 5,000).
#include "BudgetRows.h"
#include "IsolatedHome.h"
#include "MaintenanceTestHooks.h"
#include "ScriptedPrompts.h"
#include "Storage.h"
#include "application_schema.h"
#include "data_module.h"
#include "db_schema.h"
#include "engine/Connection.h"
#include "engine/ConnectionTestHooks.h"
#include "engine/DbError.h"
#include "engine/Statement.h"
#include "import/CsvGuesser.h"
#include "import/CsvReader.h"
#include "import/ImportPreview.h"
#include "import/ImportSource.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <functional>
#include <optional>
#include <vector>

namespace {

// What is checked after each kill.
enum class Check {
    Opens,  // the next start connects to the book, with the old or the new password
    Intact, // integrity_check is ok and the rows are those of before or after the operation
    Clean,  // after the next start no file but the book and its settings is left in the folder
    Listed  // after the next start the settings list every copy of the book, each of them there
};

// Checks that fail on the current code, each with the fault it shows. Remove a line once its fault is
// fixed: the check then passes, and Qt Test reports the stale mark as an unexpected pass.
struct KnownFault
{
    const char *operation;
    Check check;
    const char *reason;
};
const std::vector<KnownFault> knownFaults = {};

const char *knownFault(const QString &operation, Check check)
{
    for (const KnownFault &fault : knownFaults) {
        if (operation == QLatin1String(fault.operation) && fault.check == check)
            return fault.reason;
    }
    return nullptr;
}

const char childFlag[] = "--child";
const QString bookName = QStringLiteral("quillary.mdb");
const QString settingsName = QStringLiteral("quillary.ini");
const QString compactedName = QStringLiteral("quillary.~mdb"); // where the in-place compaction writes first
const QString backupName = QStringLiteral("backup.mdb");
const QString backupsFolder = QStringLiteral("backups");                                      // the backups' location
// Listed, oldest first; with two history copies to keep, the backup rotates the oldest away.
const QStringList olderCopies = {QStringLiteral("older1.mdb"), QStringLiteral("older2.mdb"),
                                 QStringLiteral("older3.mdb")};
constexpr int historyCopies = 2;
const QString savedName = QStringLiteral("saved.mdb"); // where "Save As..." writes, over another book
const QString otherName = QStringLiteral("other.mdb"); // what "Change To..." opens, listed as a copy of the book
const QString newBackupLocation = QStringLiteral("/media/backups/quillary");
const QByteArray wholeBookMark("<book>");
constexpr int appendCount = 10;
// The rows a step taken back removed: undo puts them back in one transaction.
const QString undoneDeletion = QStringLiteral("DELETE FROM transactions WHERE tid % 3 = 0");
// A backup large enough that copying it takes many writes.
constexpr int backupRows = 6000;

// The large import: a file read from the disk a piece at a time, a transaction that outgrows the
// page cache (made small for it) so that pages reach the book before the commit.
int largeImportRows()
{
    const int rows = qEnvironmentVariableIntValue("QUILLARY_KILL_IMPORT_ROWS");
    return rows > 0 ? rows : 5000;
}
constexpr int sampledKillPoints = 24;

// The operations, each run by the child.
struct Operation
{
    QString name;
    QString oldPassword; // the book's password before ...
    QString newPassword; // ... and after
    enum class Book { Current, OldSchema } book = Book::Current;
};

const QVector<Operation> &operations()
{
    static const QVector<Operation> list = {
        {QStringLiteral("password none to some"), {}, QStringLiteral("kiwi")},
        {QStringLiteral("password some to other"), QStringLiteral("kiwi"), QStringLiteral("mango")},
        {QStringLiteral("password some to none"), QStringLiteral("kiwi"), {}},
        {QStringLiteral("compaction"), QStringLiteral("kiwi"), QStringLiteral("kiwi")},
        {QStringLiteral("compact in place"), QStringLiteral("kiwi"), QStringLiteral("kiwi")},
        {QStringLiteral("backup"), QStringLiteral("kiwi"), QStringLiteral("kiwi")},
        {QStringLiteral("save as"), QStringLiteral("kiwi"), QStringLiteral("kiwi")},
        {QStringLiteral("restore"), {}, {}},
        {QStringLiteral("change to"), {}, {}},
        {QStringLiteral("undo"), {}, {}},
        {QStringLiteral("schema upgrade"), {}, {}, Operation::Book::OldSchema},
        {QStringLiteral("appends"), {}, {}},
        {QStringLiteral("settings write"), {}, {}},
        {QStringLiteral("import"), {}, {}},
        {QStringLiteral("large import"), {}, {}},
    };
    return list;
}

const Operation &operationNamed(const QString &name)
{
    for (const Operation &operation : operations()) {
        if (operation.name == name)
            return operation;
    }
    qFatal("unknown operation");
}

// ----- child side -----------------------------------------------------------------------------------

// Counts the calls of the engine's and the maintenance code's step hooks and kills the process at the K-th one.
class HookKiller
{
public:
    HookKiller() : m_killAt(qEnvironmentVariableIntValue("QUILLARY_HOOK_KILL_AT"))
    {
        const auto step = [this](const QString &) {
            if (++m_calls == m_killAt)
                std::raise(SIGKILL);
        };
        ConnectionTestHooks::beforeStep = step;
        MaintenanceTestHooks::beforeStep = step;
    }
    ~HookKiller()
    {
        ConnectionTestHooks::beforeStep = nullptr;
        MaintenanceTestHooks::beforeStep = nullptr;
    }
    Q_DISABLE_COPY_MOVE(HookKiller)
    int calls() const { return m_calls; }

private:
    const int m_killAt;
    int m_calls = 0;
};

// Arms the preloaded counter for the scope of one operation; does nothing without the library.
class ShimArming
{
public:
    ShimArming() : m_arm(reinterpret_cast<void (*)(int)>(dlsym(RTLD_DEFAULT, "quillary_killshim_arm")))
    {
        if (m_arm)
            m_arm(1);
    }
    ~ShimArming()
    {
        if (m_arm)
            m_arm(0);
    }
    Q_DISABLE_COPY_MOVE(ShimArming)

private:
    void (*const m_arm)(int);
};

void runOperation(const Operation &operation, const QDir &folder, const QString &backup)
{
    const QString book = folder.filePath(bookName);
    const QString settings = folder.filePath(settingsName);
    ScriptedPrompts prompts;
    if (!operation.oldPassword.isEmpty())
        prompts.passwords.enqueue(operation.oldPassword);

    if (operation.name.startsWith(QLatin1String("password"))) {
        const ShimArming armed;
        Connection::changePassword(book, operation.oldPassword, operation.newPassword);
    } else if (operation.name == QLatin1String("compaction")) {
        const ShimArming armed;
        Connection::compactCopy(book, operation.oldPassword, folder.filePath(compactedName));
    } else if (operation.name == QLatin1String("compact in place") || operation.name == QLatin1String("backup") ||
               operation.name == QLatin1String("save as")) {
        prompts.passwords.enqueue(operation.oldPassword); // "Save As..." opens the new file like any other
        Tdm dm(prompts, settings);
        dm.DataModuleCreate();
        const ShimArming armed;
        const bool done = operation.name == QLatin1String("backup") ? dm.maintenance().BackupDatabase(true)
                          : operation.name == QLatin1String("compact in place")
                              ? dm.maintenance().CompactInPlace()
                              : dm.maintenance().SaveDatabaseAs(folder.filePath(savedName));
        if (!done)
            throw DbError(
                QStringLiteral("%1 failed: %2").arg(operation.name, prompts.messages.join(QLatin1String("; "))));
    } else if (operation.name == QLatin1String("restore")) {
        Tdm dm(prompts, settings);
        dm.DataModuleCreate();
        dm.connection().close();
        const ShimArming armed;
        if (!dm.maintenance().RestoreDatabase(backup))
            throw DbError(QStringLiteral("The database was not restored."));
    } else if (operation.name == QLatin1String("change to")) {
        Tdm dm(prompts, settings);
        dm.DataModuleCreate();
        const ShimArming armed;
        if (!dm.maintenance().ChangeDatabase(folder.filePath(otherName)))
            throw DbError(QStringLiteral("The other book was not opened."));
    } else if (operation.name == QLatin1String("undo")) {
        Tdm dm(prompts, settings);
        dm.DataModuleCreate();
        dm.connection().execute(undoneDeletion);
        const BookChange deletion = dm.changeJournal().takeChange();
        const ShimArming armed;
        if (!dm.changeJournal().apply(deletion, ChangeJournal::Direction::Undo).applied)
            throw DbError(QStringLiteral("The deletion was not taken back."));
    } else if (operation.name == QLatin1String("schema upgrade")) {
        Tdm dm(prompts, settings);
        const ShimArming armed;
        dm.DataModuleCreate(); // every connect brings the tables up to the current schema
    } else if (operation.name == QLatin1String("appends")) {
        Tdm dm(prompts, settings);
        dm.DataModuleCreate();
        const ShimArming armed;
        for (int i = 1; i <= appendCount; ++i)
            BudgetRows::addTransaction(dm, QDate(2026, 12, i), ttIncome, i, 1);
    } else if (operation.name == QLatin1String("settings write")) {
        Storage storage(settings);
        const ShimArming armed;
        if (!storage.writeString(QStringLiteral("Backup\\Location"), newBackupLocation))
            throw DbError(storage.lastError());
    } else if (operation.name == QLatin1String("import")) {
        Tdm dm(prompts, settings);
        dm.DataModuleCreate();
        QByteArray csv("Date,Notes,Category,Amount\n");
        for (int i = 1; i <= appendCount; ++i)
            csv += "2026-12-" + QByteArray::number(i).rightJustified(2, '0') + ",Imported,Kill test," +
                   QByteArray::number(i) + ".00\n";
        const ImportPreview preview = dm.imports().preview(CsvReader::read(csv, CsvGuesser::guess(csv)), true);
        const ShimArming armed;
        dm.imports().write(preview);
    } else if (operation.name == QLatin1String("large import")) {
        Tdm dm(prompts, settings);
        dm.DataModuleCreate();
        const QString path = folder.filePath(QStringLiteral("statement.csv"));
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                throw DbError(QStringLiteral("The statement cannot be written."));
            file.write("Booking date;Payee;Category;Amount\n");
            for (int i = 0; i < largeImportRows(); ++i)
                file.write(QDate(2020, 1, 1).addDays(i % 1500).toString(QStringLiteral("dd.MM.yyyy")).toLatin1() +
                           ";Payee " + QByteArray::number(i) + ";Kill test " + QByteArray::number(i % 7) + ";-" +
                           QByteArray::number(1 + i % 400) + ",25\n");
        }
        const LoadedImport loaded = ImportSource::load(path);
        if (!loaded.source)
            throw DbError(loaded.error);
        const ImportPreview preview = dm.imports().preview(loaded.source->read(), true);
        if (preview.tickedCount() != largeImportRows())
            throw DbError(QStringLiteral("The statement's rows are not all offered."));
        dm.connection().executeNative(QStringLiteral("PRAGMA cache_size = 16"));
        const ShimArming armed;
        dm.imports().write(preview);
    }
}

int childMain(const QString &operationName, const QString &folder, const QString &backup)
{
    const HookKiller hooks;
    try {
        runOperation(operationNamed(operationName), QDir(folder), backup);
    } catch (const DbError &error) {
        std::fprintf(stderr, "failed: %s\n", qPrintable(error.message()));
        return 2;
    }
    std::fprintf(stderr, "hook-count %d\n", hooks.calls());
    return 0;
}

// ----- parent side ----------------------------------------------------------------------------------

// What the transactions table holds, summed to the cent.
struct BookState
{
    qint64 rows = -1;
    qint64 cents = 0;
    bool operator==(const BookState &other) const { return rows == other.rows && cents == other.cents; }
};

QString describe(const BookState &state)
{
    return QStringLiteral("%1 rows, %2 cents").arg(state.rows).arg(state.cents);
}

BookState stateOf(const Connection &connection)
{
    Statement statement = connection.prepareNative(
        QStringLiteral("SELECT count(*), CAST(round(total(inflow) * 100) AS INTEGER) FROM transactions"));
    statement.step();
    return {statement.value(0).toLongLong(), statement.value(1).toLongLong()};
}

QByteArray fileHash(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                                          : QByteArray();
}

QString integrityOf(const Connection &connection)
{
    Statement statement = connection.prepareNative(QStringLiteral("PRAGMA integrity_check"));
    QStringList lines;
    while (statement.step())
        lines << statement.value(0).toString();
    return lines.join(QLatin1Char(' '));
}

// Opens the book with the first of the passwords that fits; the last failure's message otherwise.
std::optional<QString> openWithAny(Connection &connection, const QString &path, const QStringList &passwords,
                                   QString *failure)
{
    for (const QString &password : passwords) {
        try {
            connection.open(path, password);
            return password;
        } catch (const DbError &error) {
            *failure = error.message();
        }
    }
    return std::nullopt;
}

void fillBook(Connection &connection, int rows, double offset)
{
    connection.executeNative(QStringLiteral("BEGIN"));
    connection.execute(QStringLiteral("INSERT INTO categories (name, typeid, color, backcolor) "
                                      "VALUES ('Salary', 2, 'clWindowText', 'clWindow')"));
    for (int i = 1; i <= rows; ++i) {
        connection.execute(QStringLiteral("INSERT INTO transactions (tdate, inflow, catid, typeid, notes) "
                                          "VALUES (#2026-%1-%2#, %3, 1, 2, 'row %4 of a book that fills pages')")
                               .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                               .arg(i % 28 + 1, 2, 10, QLatin1Char('0'))
                               .arg(offset + i * 1.25)
                               .arg(i));
    }
    connection.executeNative(QStringLiteral("COMMIT"));
}

// What a copy of the book holds after the statement: the state a step taken back returns from.
BookState stateAfter(const QString &book, const QString &statement)
{
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(bookName);
    if (!QFile::copy(book, copy))
        qFatal("cannot copy the book");
    Connection connection;
    connection.open(copy);
    connection.execute(statement);
    return stateOf(connection);
}

// A book of the current schema made the way the program makes it.
void makeCurrentBook(const QString &path, const QString &password, int rows, double offset)
{
    Connection::createDatabase(path);
    Connection connection;
    connection.open(path, password);
    TSqliteDBSchema(connection).UpdateSchema(TApplicationSchema());
    fillBook(connection, rows, offset);
}

// A book from before "transactions.notes" grew to 51 characters: the upgrade rebuilds that table.
void makeOldSchemaBook(const QString &path, int rows)
{
    Connection::createDatabase(path);
    Connection connection;
    connection.open(path);
    for (const char *sql :
         {"CREATE TABLE categories (catid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (catid),name TEXT(31),"
          "typeid TINYINT,color TEXT(15),backcolor TEXT(15))",
          "CREATE TABLE schedule (atid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (atid),tnext DATETIME,"
          "tend DATETIME,stype TINYINT,inflow MONEY,outflow MONEY,catid INTEGER,typeid TINYINT,notes TEXT(50),"
          "hold TINYINT)",
          "CREATE TABLE transactions (tid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (tid),tdate DATETIME,"
          "inflow MONEY,outflow MONEY,catid INTEGER,typeid TINYINT,atid INTEGER,notes TEXT(50))",
          "CREATE INDEX tdate ON transactions (tdate)", "CREATE INDEX catid ON transactions (catid)",
          "CREATE INDEX typeid ON transactions (typeid)", "CREATE INDEX atid ON transactions (atid)"})
        connection.execute(QString::fromLatin1(sql));
    fillBook(connection, rows, 0);
}

// The next start of the program as far as the book is concerned: the data module connects to the book
// named in the settings and brings its tables up to date, the password prompt answered with each of
// the given passwords in turn. Runs inspect on the open connection; returns nothing when it
// connected, else what the user was told.
std::optional<QString> startProgram(const QString &settings, const QStringList &passwords,
                                    const std::function<void(const Connection &)> &inspect)
{
    ScriptedPrompts prompts;
    for (const QString &password : passwords) {
        if (!password.isEmpty())
            prompts.passwords.enqueue(password);
    }
    Tdm dm(prompts, settings);
    dm.maintenance().RemoveLeftovers();
    dm.DataModuleCreate();
    if (!dm.IsConnected())
        return prompts.messages.join(QLatin1String("; "));
    inspect(dm.connection());
    return std::nullopt;
}

QStringList folderListing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The kill points of one kind: every one in a short range or when asked for, else an even sample.
QVector<int> killPoints(int total)
{
    QVector<int> points;
    if (total <= sampledKillPoints || qEnvironmentVariableIntValue("QUILLARY_KILL_FULL") == 1) {
        for (int n = 1; n <= total; ++n)
            points << n;
        return points;
    }
    for (int i = 0; i < sampledKillPoints; ++i) {
        const int n = 1 + int(qint64(i) * (total - 1) / (sampledKillPoints - 1));
        if (points.isEmpty() || points.last() != n)
            points << n;
    }
    return points;
}

struct ChildRun
{
    bool killed = false;
    bool succeeded = false;
    QString errors;
};

} // namespace

class TestKillSafety : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void killedOperationLeavesTheBookWhole_data();
    void killedOperationLeavesTheBookWhole();

private:
    struct Failures
    {
        QStringList of[4];
        void add(Check check, const QString &point, const QString &what)
        {
            of[int(check)] << point + QStringLiteral(": ") + what;
        }
    };

    QString prepareTemplate(const Operation &operation);
    QString preparePoint(const Operation &operation, const QString &templateFolder, const QString &name) const;
    void checkCopies(const Operation &operation, const QString &folder, const QString &point, Failures &failures) const;
    void checkHistory(const QString &folder, const QString &point, Failures &failures) const;
    void checkTrash(const Operation &operation, const QString &point, Failures &failures) const;
    ChildRun runChild(const Operation &operation, const QString &folder, const QProcessEnvironment &environment) const;
    void checkAfterKill(const Operation &operation, const QString &folder, const QString &point,
                        Failures &failures) const;

    QTemporaryDir m_root;
    QString m_backup;
    BookState m_before;
    QByteArray m_bookHash;        // of the book before the operation
    BookState m_backupState;      // what the backup a restore brings back holds
    QVector<BookState> m_allowed; // the states a kill may leave: before, after and those between
    QByteArray m_oldSettings;     // the settings file before and after the write
    QByteArray m_newSettings;
};

void TestKillSafety::initTestCase()
{
    QVERIFY(m_root.isValid());
    QVERIFY2(QFileInfo::exists(QStringLiteral(KILLSHIM_PATH)), KILLSHIM_PATH);
    // The book a restore brings back differs from every book it replaces.
    m_backup = m_root.filePath(backupName);
    makeCurrentBook(m_backup, {}, backupRows, 0.5);
    Connection connection;
    connection.open(m_backup);
    m_backupState = stateOf(connection);
}

void TestKillSafety::killedOperationLeavesTheBookWhole_data()
{
    QTest::addColumn<QString>("operation");
    for (const Operation &operation : operations())
        QTest::newRow(qPrintable(operation.name)) << operation.name;
}

QString TestKillSafety::prepareTemplate(const Operation &operation)
{
    const QString folder = m_root.filePath(QString(operation.name).replace(QLatin1Char(' '), QLatin1Char('-')));
    QDir().mkpath(folder);
    const QString book = QDir(folder).filePath(bookName);
    if (operation.book == Operation::Book::OldSchema)
        makeOldSchemaBook(book, 120);
    else
        makeCurrentBook(book, operation.oldPassword, 120, 0);
    return folder;
}

QString TestKillSafety::preparePoint(const Operation &operation, const QString &templateFolder,
                                     const QString &name) const
{
    const QString folder = m_root.filePath(QStringLiteral("points/") + name);
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    const QString book = QDir(folder).filePath(bookName);
    if (!QFile::copy(QDir(templateFolder).filePath(bookName), book))
        qFatal("cannot copy the book");
    Storage settings(QDir(folder).filePath(settingsName));
    if (!settings.writeString(QStringLiteral("DB"), book))
        qFatal("cannot write the settings");
    if (operation.name == QLatin1String("backup")) {
        // Two listed copies of this book and one history copy to keep: the backup rotates the oldest.
        const QDir backups(QDir(folder).filePath(backupsFolder));
        QDir().mkpath(backups.path());
        QStringList list;
        for (const QString &older : olderCopies) {
            list << backups.filePath(older);
            if (!QFile::copy(book, list.last()))
                qFatal("cannot copy the book");
        }
        QStringList pairs;
        for (const QString &copy : list)
            pairs << copy << book;
        if (!settings.writeString(QStringLiteral("Backup\\Location"), backups.path()) ||
            !settings.writeInteger(QStringLiteral("Backup\\Histories"), historyCopies) ||
            !settings.writeStringList(QStringLiteral("Backup\\HistorySources"), pairs) ||
            !settings.writeStringList(QStringLiteral("Backup\\HistoryList"), list))
            qFatal("cannot write the settings");
    }
    if (operation.name == QLatin1String("change to")) {
        // The other book is listed as a copy of this one: once it is the book in use, no rotation
        // may take it away.
        const QString other = QDir(folder).filePath(otherName);
        if (!QFile::copy(m_backup, other) ||
            !settings.writeStringList(QStringLiteral("Backup\\HistorySources"), {other, book}) ||
            !settings.writeStringList(QStringLiteral("Backup\\HistoryList"), {other}))
            qFatal("cannot prepare the other book");
    }
    if (operation.name == QLatin1String("save as") && !QFile::copy(m_backup, QDir(folder).filePath(savedName)))
        qFatal("cannot copy the other book");
    return folder;
}

ChildRun TestKillSafety::runChild(const Operation &operation, const QString &folder,
                                  const QProcessEnvironment &environment) const
{
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(childFlag), operation.name, folder, m_backup});
    ChildRun run;
    if (!child.waitForFinished(60000)) {
        child.kill();
        child.waitForFinished();
        run.errors = QStringLiteral("the child did not finish");
        return run;
    }
    run.errors = QString::fromLocal8Bit(child.readAllStandardError());
    run.killed = child.exitStatus() == QProcess::CrashExit;
    run.succeeded = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    return run;
}

void TestKillSafety::checkAfterKill(const Operation &operation, const QString &folder, const QString &point,
                                    Failures &failures) const
{
    const QString settings = QDir(folder).filePath(settingsName);
    QStringList passwords{operation.oldPassword};
    if (operation.newPassword != operation.oldPassword)
        passwords << operation.newPassword;

    const auto inspect = [&](const Connection &connection) {
        try {
            const QString integrity = integrityOf(connection);
            if (integrity != QLatin1String("ok"))
                failures.add(Check::Intact, point, QStringLiteral("integrity_check: ") + integrity);
            const BookState state = stateOf(connection);
            if (!m_allowed.contains(state))
                failures.add(Check::Intact, point, QStringLiteral("the book holds ") + describe(state));
        } catch (const DbError &error) {
            failures.add(Check::Intact, point, error.message());
        }
    };
    if (const std::optional<QString> told = startProgram(settings, passwords, inspect))
        failures.add(Check::Opens, point, QStringLiteral("the start did not connect: ") + *told);

    QStringList expected{bookName, settingsName};
    const QString compacted = QDir(folder).filePath(compactedName);
    if (operation.name == QLatin1String("compaction") && QFileInfo::exists(compacted)) {
        // A finished copy is the compaction's result; it must be whole.
        expected << compactedName;
        Connection connection;
        QString failure;
        try {
            if (!openWithAny(connection, compacted, {operation.newPassword}, &failure))
                failures.add(Check::Intact, point, QStringLiteral("the compacted copy: ") + failure);
            else if (integrityOf(connection) != QLatin1String("ok") || !(stateOf(connection) == m_before))
                failures.add(Check::Intact, point, QStringLiteral("the compacted copy is not whole"));
        } catch (const DbError &error) {
            failures.add(Check::Intact, point, QStringLiteral("the compacted copy: ") + error.message());
        }
    }
    if (operation.name == QLatin1String("settings write")) {
        QFile file(settings);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        // The settings name the book by its path, which differs from folder to folder.
        const QByteArray expectedBook = QFile::encodeName(QDir(folder).filePath(bookName));
        if (bytes != QByteArray(m_oldSettings).replace(wholeBookMark, expectedBook) &&
            bytes != QByteArray(m_newSettings).replace(wholeBookMark, expectedBook))
            failures.add(Check::Intact, point, QStringLiteral("the settings file is neither old nor new"));
    }

    if (operation.name == QLatin1String("backup"))
        expected << backupsFolder;
    if (operation.name == QLatin1String("save as"))
        expected << savedName;
    if (operation.name == QLatin1String("change to"))
        expected << otherName;
    if (operation.name == QLatin1String("large import"))
        expected << QStringLiteral("statement.csv"); // the file imported, written by the child
    checkCopies(operation, folder, point, failures);
    if (operation.name == QLatin1String("backup") || operation.name == QLatin1String("change to"))
        checkHistory(folder, point, failures);
    checkTrash(operation, point, failures);

    QStringList leftovers = folderListing(folder);
    for (const QString &name : expected)
        leftovers.removeOne(name);
    if (!leftovers.isEmpty())
        failures.add(Check::Clean, point, leftovers.join(QLatin1String(", ")));
}

// The copies beside the book after a backup or "Save As..." was killed: every one is whole, with
// the book's rows (or, for the file "Save As..." replaces, its own), and of the listed copies at
// most the one that the new copy rotates away is gone, and only once the new copy is whole.
void TestKillSafety::checkCopies(const Operation &operation, const QString &folder, const QString &point,
                                 Failures &failures) const
{
    const auto checkWhole = [&](const QString &path, const QVector<BookState> &allowed) {
        Connection connection;
        QString failure;
        try {
            if (!openWithAny(connection, path, {operation.newPassword, QString()}, &failure))
                failures.add(Check::Intact, point, QFileInfo(path).fileName() + QStringLiteral(": ") + failure);
            else if (integrityOf(connection) != QLatin1String("ok") || !allowed.contains(stateOf(connection)))
                failures.add(Check::Intact, point, QFileInfo(path).fileName() + QStringLiteral(" is not whole"));
        } catch (const DbError &error) {
            failures.add(Check::Intact, point, QFileInfo(path).fileName() + QStringLiteral(": ") + error.message());
        }
    };
    if (operation.name == QLatin1String("save as")) {
        checkWhole(QDir(folder).filePath(savedName), {m_before, m_backupState});
        return;
    }
    if (operation.name == QLatin1String("change to")) {
        checkWhole(QDir(folder).filePath(otherName), {m_backupState});
        return;
    }
    if (operation.name != QLatin1String("backup"))
        return;
    const QDir backups(QDir(folder).filePath(backupsFolder));
    bool newCopy = false;
    for (const QString &name : folderListing(backups.path())) {
        if (name.startsWith(QLatin1String("quillary_backup_")) && name.endsWith(QLatin1String(".mdb"))) {
            newCopy = true;
            checkWhole(backups.filePath(name), {m_before});
        } else if (!olderCopies.contains(name)) {
            failures.add(Check::Clean, point, backupsFolder + QLatin1Char('/') + name);
        } else if (fileHash(backups.filePath(name)) != m_bookHash) {
            // The older copies are the book's bytes; the backup only ever deletes one of them.
            failures.add(Check::Intact, point, name + QStringLiteral(" was changed"));
        }
    }
    for (const QString &newer : olderCopies.mid(1)) {
        if (!QFileInfo::exists(backups.filePath(newer)))
            failures.add(Check::Intact, point, QStringLiteral("the newer listed copy %1 is gone").arg(newer));
    }
    if (!QFileInfo::exists(backups.filePath(olderCopies.first())) && !newCopy)
        failures.add(Check::Intact, point, QStringLiteral("the oldest copy went before the new one was made"));
}

// The backup history as the next start left it in the settings: every listed copy is there, every
// copy of the book in the backup folder is listed as one of this book (so that a later backup
// rotates it away), and the book in use is no copy.
void TestKillSafety::checkHistory(const QString &folder, const QString &point, Failures &failures) const
{
    const Storage settings(QDir(folder).filePath(settingsName));
    QStringList listed;
    QStringList pairs;
    settings.readStringList(QStringLiteral("Backup\\HistoryList"), listed);
    settings.readStringList(QStringLiteral("Backup\\HistorySources"), pairs);
    const QString inUse = settings.readString(QStringLiteral("DB"));
    const QString book = QDir(folder).filePath(bookName);
    for (const QString &path : listed) {
        if (!QFileInfo::exists(path))
            failures.add(Check::Listed, point, QStringLiteral("listed but gone: ") + QFileInfo(path).fileName());
        if (QDir::cleanPath(path) == QDir::cleanPath(inUse))
            failures.add(Check::Listed, point,
                         QStringLiteral("the book in use is listed: ") + QFileInfo(path).fileName());
    }
    const QDir backups(QDir(folder).filePath(backupsFolder));
    for (const QString &name : folderListing(backups.path())) {
        const QString path = backups.filePath(name);
        const int pair = int(pairs.indexOf(path));
        if (!listed.contains(path) || pair < 0 || pair % 2 != 0 || pairs.value(pair + 1) != book)
            failures.add(Check::Listed, point, QStringLiteral("a copy of the book that is not listed: ") + name);
    }
}

// Only whole books go to the Trash: a copy cut short by the kill is removed, not kept there.
void TestKillSafety::checkTrash(const Operation &operation, const QString &point, Failures &failures) const
{
    const QDir trash(IsolatedHome::trashFiles());
    for (const QString &name : trash.entryList(QDir::Files | QDir::Hidden)) {
        Connection connection;
        QString failure;
        const QString path = trash.filePath(name);
        try {
            if (!openWithAny(connection, path, {operation.oldPassword, operation.newPassword, QString()}, &failure))
                failures.add(Check::Intact, point, QStringLiteral("Trash/") + name + QStringLiteral(": ") + failure);
            else if (integrityOf(connection) != QLatin1String("ok") ||
                     !(m_allowed.contains(stateOf(connection)) || stateOf(connection) == m_backupState))
                failures.add(
                    Check::Intact, point,
                    QStringLiteral("Trash/%1 is not a whole book (%2 bytes)").arg(name).arg(QFileInfo(path).size()));
        } catch (const DbError &error) {
            failures.add(
                Check::Intact, point,
                QStringLiteral("Trash/%1 (%2 bytes): %3").arg(name).arg(QFileInfo(path).size()).arg(error.message()));
        }
    }
}

void TestKillSafety::killedOperationLeavesTheBookWhole()
{
    QFETCH(QString, operation);
    const Operation &op = operationNamed(operation);
    QElapsedTimer timer;
    timer.start();

    const QString templateFolder = prepareTemplate(op);
    m_bookHash = fileHash(QDir(templateFolder).filePath(bookName));
    {
        Connection connection;
        connection.open(QDir(templateFolder).filePath(bookName), op.oldPassword);
        m_before = stateOf(connection);
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KILLSHIM_PATH));
    environment.remove(QStringLiteral("QUILLARY_KILL_AT"));
    environment.remove(QStringLiteral("QUILLARY_HOOK_KILL_AT"));

    // A run to the end learns the ranges and the state after.
    const QString whole = preparePoint(op, templateFolder, QStringLiteral("whole"));
    const QString settingsPath = QDir(whole).filePath(settingsName);
    {
        QFile file(settingsPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_oldSettings = file.readAll().replace(QFile::encodeName(QDir(whole).filePath(bookName)), wholeBookMark);
    }
    const ChildRun counting = runChild(op, whole, environment);
    QVERIFY2(counting.succeeded, qPrintable(counting.errors));
    const auto number = [&](const QString &key) {
        const QRegularExpressionMatch match =
            QRegularExpression(key + QStringLiteral(" (\\d+)")).match(counting.errors);
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    };
    const int hookCalls = number(QStringLiteral("hook-count"));
    const int systemCalls = number(QStringLiteral("killshim-count"));
    QVERIFY2(hookCalls >= 0 && systemCalls > 0, qPrintable(counting.errors));
    {
        QFile file(settingsPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        m_newSettings = file.readAll().replace(QFile::encodeName(QDir(whole).filePath(bookName)), wholeBookMark);
    }
    Connection connection;
    connection.open(QDir(whole).filePath(bookName), op.name == QLatin1String("restore") ? QString() : op.newPassword);
    const BookState after = stateOf(connection);
    // The run to the end did what the operation is for.
    if (op.name == QLatin1String("schema upgrade")) {
        const QVector<ColumnInfo> columns = connection.columns(QStringLiteral("transactions"));
        QCOMPARE(columns.last().name, QStringLiteral("notes"));
        QCOMPARE(columns.last().size, 51);
    }
    connection.close();
    if (op.name == QLatin1String("compaction"))
        QVERIFY(QFileInfo::exists(QDir(whole).filePath(compactedName)));
    if (op.name == QLatin1String("settings write"))
        QVERIFY(m_newSettings != m_oldSettings);

    m_allowed = {m_before, after};
    if (op.name == QLatin1String("appends")) {
        QCOMPARE(after.rows, m_before.rows + appendCount);
        for (int k = 1; k < appendCount; ++k)
            m_allowed << BookState{m_before.rows + k, m_before.cents + 100 * k * (k + 1) / 2};
        QCOMPARE(m_allowed.last().cents + 100 * appendCount, after.cents);
    } else if (op.name == QLatin1String("restore")) {
        QVERIFY(!(after == m_before));
    } else if (op.name == QLatin1String("change to")) {
        QCOMPARE(after, m_before);
        QCOMPARE(Storage(settingsPath).readString(QStringLiteral("DB")), QDir(whole).filePath(otherName));
        m_allowed << m_backupState;
    } else if (op.name == QLatin1String("undo")) {
        QCOMPARE(after, m_before);
        m_allowed << stateAfter(QDir(templateFolder).filePath(bookName), undoneDeletion);
    } else if (op.name == QLatin1String("import")) {
        // One transaction: the book holds all the imported rows or none.
        QCOMPARE(after.rows, m_before.rows + appendCount);
    } else if (op.name == QLatin1String("large import")) {
        QCOMPARE(after.rows, m_before.rows + largeImportRows());
    } else {
        QCOMPARE(after, m_before);
    }

    Failures failures;
    int runs = 0;
    const auto killAt = [&](const QString &variable, int n, const QString &point) {
        const QString folder = preparePoint(op, templateFolder, point);
        QDir(QFileInfo(IsolatedHome::trashFiles()).path()).removeRecursively(); // files and their notes
        QProcessEnvironment killing = environment;
        killing.insert(variable, QString::number(n));
        const ChildRun run = runChild(op, folder, killing);
        ++runs;
        if (!run.killed && !run.succeeded)
            failures.add(Check::Opens, point, QStringLiteral("the operation failed: ") + run.errors.trimmed());
        checkAfterKill(op, folder, point, failures);
        QDir(folder).removeRecursively();
    };
    for (int k = 1; k <= hookCalls; ++k)
        killAt(QStringLiteral("QUILLARY_HOOK_KILL_AT"), k, QStringLiteral("hook-%1").arg(k));
    const QVector<int> points = killPoints(systemCalls);
    for (int n : points)
        killAt(QStringLiteral("QUILLARY_KILL_AT"), n, QStringLiteral("call-%1").arg(n));

    qInfo("%s: %d hook kill points, %d system-call kill points (%d run), %d children, %lld ms", qPrintable(op.name),
          hookCalls, systemCalls, int(points.size()), runs, timer.elapsed());

    const struct
    {
        Check check;
        const char *what;
    } checks[] = {{Check::Opens, "the book opens after every kill"},
                  {Check::Intact, "the book is whole and holds the rows of before or after"},
                  {Check::Clean, "the next start leaves no leftover file"},
                  {Check::Listed, "the settings list every copy of the book and only copies that exist"}};
    for (const auto &item : checks) {
        const QStringList &list = failures.of[int(item.check)];
        if (qEnvironmentVariableIntValue("QUILLARY_KILL_VERBOSE") == 1) {
            for (const QString &line : list)
                qInfo("%s: %s", item.what, qPrintable(line));
        }
        if (const char *reason = knownFault(op.name, item.check))
            QEXPECT_FAIL("", reason, Continue);
        QVERIFY2(list.isEmpty(), qPrintable(QStringLiteral("%1: %2 of %3 kill points fail, e.g.\n  %4")
                                                .arg(QLatin1String(item.what))
                                                .arg(list.size())
                                                .arg(runs)
                                                .arg(list.mid(0, 4).join(QLatin1String("\n  ")))));
    }
}

int main(int argc, char *argv[])
{
    if (argc == 5 && qstrcmp(argv[1], childFlag) == 0) {
        QCoreApplication app(argc, argv);
        return childMain(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                         QString::fromLocal8Bit(argv[4]));
    }
    // A kill ends the process, not the machine: what reached the kernel is all that counts, so the
    // folders may live in memory, where the many syncs of hundreds of children cost nothing.
    if (qEnvironmentVariableIsEmpty("TMPDIR") && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
    // Before anything asks for a standard folder: the trash a restore fills stays in the test's home,
    // and the children inherit it.
    const IsolatedHome home;
    // Every kill point of an operation takes longer than Qt Test lets one test function run.
    if (qEnvironmentVariableIntValue("QUILLARY_KILL_FULL") == 1 &&
        qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "7200000");
    QCoreApplication app(argc, argv);
    TestKillSafety test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_kill_safety.moc"
