/*
 * Drives the data module's start-up through scripted prompts and checks what it connects to, what
 * it asks, what it reports and what it leaves on disk. Each test builds files in a TestFolder, may
 * write the "DB" settings key, then constructs a Start, which fills the ScriptedPrompts queues
 * with welcome answers and passwords before it creates the Tdm and calls DataModuleCreate. The
 * queues must therefore be complete before that call. Checks read the counters and messages
 * recorded by the prompts, the settings file through a fresh Storage, and the database through the
 * Tdm's connection. Restore tests set the global MaintenanceTestHooks::beforeStep to fail a named
 * step or end the process there, and clear it afterwards.
 */
#include "DataModuleFixture.h"
#include "IsolatedHome.h"
#include "TestDatabase.h"

#include "MaintenanceTestHooks.h"
#include "Storage.h"
#include "StoredSums.h"
#include "engine/DbError.h"
#include "engine/Statement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using WelcomeAnswer = ScriptedPrompts::WelcomeAnswer;

// The permission bits of a file, without what they mean for the user running the test.
QFileDevice::Permissions modeOf(const QString &path)
{
    // readOnlySettingsFile uses this to compare the result directly with the owner, group and
    // other flags it passed to setPermissions.
    return QFile::permissions(path) & ~QFileDevice::Permissions(0x0F00);
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array. Byte snapshots taken before a step, such
    // as replacedBytes in restoreFromWelcome when no database exists yet, then still compare as
    // expected.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeDbKey(const QString &settingsPath, const QString &value)
{
    Storage settings(settingsPath);
    // On failure QVERIFY returns only from this helper, so the calling test goes on to its next
    // line.
    QVERIFY(settings.writeString(QStringLiteral("DB"), value));
}

QStringList columnNames(const Connection &connection, const QString &table)
{
    QStringList names;
    // Names come in the order Connection::columns gives them. Callers compare whole lists, so the
    // column order is part of what is checked.
    for (const ColumnInfo &column : connection.columns(table))
        names << column.name;
    return names;
}

QStringList indexNames(const Connection &connection, const QString &table)
{
    QStringList names;
    // The order is checked as well, for example PrimaryKey, tdate, catid, typeid, atid after a
    // create or an upgrade.
    for (const IndexInfo &index : connection.indexes(table))
        names << index.name;
    return names;
}

QStringList notes(const Connection &connection)
{
    QStringList result;
    // Ordered by tid. Each test file holds one transaction, so a one-element list names the open
    // file by its note.
    Statement statement = connection.prepareNative(QStringLiteral("SELECT notes FROM transactions ORDER BY tid"));
    while (statement.step())
        result << statement.value(0).toString();
    return result;
}

// A database with the budget tables and one transaction carrying the given note.
void makeBudgetFile(const QString &path, const QString &note, const QString &password = {})
{
    // Starting from budgetTables() gives the file the current schema. The note is pasted into the
    // SQL as is, so a note must not contain a single quote.
    QStringList statements = budgetTables();
    statements << QStringLiteral("INSERT INTO transactions (tdate, notes) VALUES (#2024-03-05#, '%1')").arg(note);
    // An empty password gives a file that opens without a prompt. The "plain" rows of welcomeRoads
    // rely on this, since they expect zero password prompts.
    makeDatabase(path, statements, password);
}

// One start of the program: the data module over the settings file, answering from the script.
struct Start
{
    // DataModuleCreate runs inside this constructor, so every answer it will need is queued first.
    // When the password queue runs out, the tests treat the next prompt as cancelled, as in the
    // "cancel" row of protectedFile_data.
    explicit Start(const QString &settingsPath, const QList<WelcomeAnswer> &answers = {},
                   const QStringList &passwords = {})
    {
        for (const WelcomeAnswer &answer : answers)
            prompts.welcomeAnswers.enqueue(answer);
        for (const QString &password : passwords)
            prompts.passwords.enqueue(password);
        dm = std::make_unique<Tdm>(prompts, settingsPath);
        dm->DataModuleCreate();
    }

    // Members are destroyed in reverse order, so prompts outlives the Tdm it was handed at
    // construction.
    ScriptedPrompts prompts;
    // Held by pointer so a test can end this start with reset() and begin the next one on the same
    // settings file while these prompt records stay readable.
    std::unique_ptr<Tdm> dm;
};

} // namespace

class TestDataModuleStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createsTheDatabaseAtFirstStart()
    {
        DataModuleFixture f;
        // The default path is the welcome dialog's to propose: nothing is known yet.
        QCOMPARE(f.prompts.offeredWelcomePaths, QStringList({QString()}));
        QVERIFY(f.dm->IsConnected());
        // This table order belongs to a newly created file. schemaUpgradeAtConnect expects
        // schedule after transactions, because there the upgrade adds it.
        QCOMPARE(f.dm->connection().tableNames(),
                 QStringList({"categories", "schedule", "transactions", "budgets", "blocksums"}));
        QVERIFY(StoredSums::isCurrent(f.dm->connection()));
        QCOMPARE(indexNames(f.dm->connection(), "transactions"),
                 QStringList({"PrimaryKey", "tdate", "catid", "typeid", "atid"}));
        // Eleven schedule type names and two expense categories come with a new database.
        // fileThatCannotBeOpened expects the same two categories even without a connection.
        QCOMPARE(f.dm->schedules().ScheduleTypeNames().size(), 11);
        QCOMPARE(f.dm->categories().expenseCategories().Count(), 2);
        // A new file does not count as changed. The insert makes DataChanged true, and OpenData
        // resets it to false.
        QCOMPARE(f.dm->DataChanged(), false);
        QVERIFY(f.prompts.messages.isEmpty());
        Storage settings(f.settingsPath());
        QCOMPARE(settings.readString("DB"), f.databasePath());
        f.exec("INSERT INTO transactions (tdate) VALUES (#2009-01-01#)");
        QVERIFY(f.dm->DataChanged());
        f.dm->OpenData();
        QVERIFY(!f.dm->DataChanged());
    }

    void dataChangedFollowsAffectedRows_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("changed");
        // Each row pairs a statement with the expected DataChanged. The insert affects one row.
        // The UPDATE and DELETE filter on an id of -1, which matches no row. CREATE INDEX touches
        // no rows.
        QTest::newRow("insert") << "INSERT INTO categories (name, typeid) VALUES ('Food', 1)" << true;
        QTest::newRow("update of no row") << "UPDATE transactions SET notes='x' WHERE tid=-1" << false;
        QTest::newRow("delete of no row") << "DELETE FROM schedule WHERE atid=-1" << false;
        QTest::newRow("new index") << "CREATE INDEX name ON categories (name)" << false;
    }
    void dataChangedFollowsAffectedRows()
    {
        QFETCH(QString, statement);
        QFETCH(bool, changed);
        // A new fixture for each row, so DataChanged starts at false as
        // createsTheDatabaseAtFirstStart shows.
        DataModuleFixture f;
        f.exec(statement);
        QCOMPARE(f.dm->DataChanged(), changed);
    }

    // Paths in the table are names in the test folder; "-" stands for no "DB" key at all. The welcome
    // dialog is offered the stored path, and the path it hands back ends up in "DB".
    void welcomeRoads_data()
    {
        QTest::addColumn<QString>("storedDb");
        QTest::addColumn<QString>("existingFile"); // "", "plain" or "protected" at quillary.mdb
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("answerPath"); // "" keeps the offered path
        QTest::addColumn<bool>("connected");

        // clang-format off
        QTest::newRow("no key, existing file used")    << "-"            << "plain"     << 2 << "quillary.mdb" << true;
        // An empty stored key acts like a missing one: offered is empty and at() keeps it empty,
        // so the dialog is offered no path.
        QTest::newRow("empty key is absent")           << ""             << "plain"     << 2 << "quillary.mdb" << true;
        // With choice 1 and an empty answer, the offered path is kept, and the database is created
        // there even though its folder "gone" does not exist yet.
        QTest::newRow("key names a missing file")      << "gone/old.mdb" << ""          << 1 << ""             << true;
        // A stored folder path is still offered as is. The answer then replaces it with
        // quillary.mdb.
        QTest::newRow("key names a folder")            << "folder"       << ""          << 1 << "quillary.mdb" << true;
        // Choice 2 where no file exists leaves no connection and shows no message, yet the
        // answered path is still stored in "DB".
        QTest::newRow("use existing where no file is") << "-"            << ""          << 2 << "nothing.mdb"  << false;
        // Choice 0 ends the start. The answered path is still what DBFileName and "DB" end up
        // holding.
        QTest::newRow("exit")                          << "-"            << ""          << 0 << "quillary.mdb" << false;
        // Leaving means leaving: no password prompt, no error box, no open file after "Exit".
        QTest::newRow("exit beside a protected file")  << "-"            << "protected" << 0 << "quillary.mdb" << false;
        // clang-format on
    }
    void welcomeRoads()
    {
        QFETCH(QString, storedDb);
        QFETCH(QString, existingFile);
        QFETCH(int, choice);
        QFETCH(QString, answerPath);
        QFETCH(bool, connected);
        // offered is the path the dialog must receive: empty when the key is missing or empty.
        // expectedDb is what the answer leaves behind, and an empty answer keeps the offered path.
        const QString offered = storedDb == "-" ? QString() : storedDb;
        const QString expectedDb = answerPath.isEmpty() ? offered : answerPath;

        TestFolder folder;
        // Maps a name to its full path in the test folder but keeps an empty name empty, so "no
        // path" compares as an empty string and not as the folder itself.
        const auto at = [&folder](const QString &name) { return name.isEmpty() ? name : folder.path(name); };
        const QString settingsPath = folder.path("quillary.ini");
        // The folder is made in every row so that the "key names a folder" row has something to
        // point at.
        QDir().mkpath(folder.path("folder"));
        if (storedDb != "-")
            writeDbKey(settingsPath, at(storedDb));
        if (!existingFile.isEmpty())
            makeBudgetFile(folder.path("quillary.mdb"), "kept", existingFile == "protected" ? "pw" : QString());
        // The connect may rewrite a plain file, so that row checks its note instead. For the
        // protected file these bytes prove nothing was written. With no file the snapshot is
        // empty.
        const QByteArray before = contentOf(folder.path("quillary.mdb"));

        // One welcome answer: the choice, the full answer path, and an empty third member, which
        // restoreFromWelcome fills with a backup path.
        Start first(settingsPath, {{choice, at(answerPath), {}}});
        QCOMPARE(first.prompts.offeredWelcomePaths, QStringList({at(offered)}));
        QCOMPARE(first.dm->IsConnected(), connected);
        QCOMPARE(first.dm->TerminationRequested(), choice == 0);
        QCOMPARE(first.prompts.terminationRequested, choice == 0);
        // No row reaches a password prompt. After choice 0 the protected file is left unopened,
        // and the other rows have a plain file or none.
        QCOMPARE(first.prompts.passwordPrompts, 0);
        QCOMPARE(first.prompts.messages, QStringList());
        QCOMPARE(first.dm->DBFileName(), at(expectedDb));
        QCOMPARE(Storage(settingsPath).readString("DB"), at(expectedDb));
        if (existingFile == "plain")
            QCOMPARE(notes(first.dm->connection()), QStringList({"kept"}));
        else if (!existingFile.isEmpty())
            QCOMPARE(contentOf(folder.path("quillary.mdb")), before);
        // The first Tdm is destroyed before the next start reads the same settings file and
        // database.
        first.dm.reset();

        // The next start goes straight to the file, or offers the stored path again when none is there.
        Start next(settingsPath);
        const bool fileThere = QFileInfo(at(expectedDb)).isFile();
        // Rows that left no file at expectedDb (exit, or using a missing file) see the dialog
        // again with that path. The rest connect without it.
        QCOMPARE(next.prompts.offeredWelcomePaths, fileThere ? QStringList() : QStringList({at(expectedDb)}));
    }

    void protectedFile_data()
    {
        QTest::addColumn<QStringList>("passwords");
        QTest::addColumn<int>("prompts");
        QTest::addColumn<bool>("connected");
        // Passwords are used in order, and an empty queue counts as cancel. So "cancel" shows one
        // prompt and "wrong, then cancel" shows two.
        QTest::newRow("right at once") << QStringList({"s3cr3t"}) << 1 << true;
        QTest::newRow("wrong, then right") << QStringList({"wrong", "s3cr3t"}) << 2 << true;
        QTest::newRow("cancel") << QStringList() << 1 << false;
        QTest::newRow("wrong, then cancel") << QStringList({"wrong"}) << 2 << false;
    }
    void protectedFile()
    {
        QFETCH(QStringList, passwords);
        QFETCH(int, prompts);
        QFETCH(bool, connected);

        TestFolder folder;
        const QString settingsPath = folder.path("quillary.ini");
        makeBudgetFile(folder.path("quillary.mdb"), "kept", "s3cr3t");
        // With "DB" already set, the start goes straight to the file, so no welcome dialog
        // appears.
        writeDbKey(settingsPath, folder.path("quillary.mdb"));

        Start start(settingsPath, {}, passwords);
        QCOMPARE(start.prompts.passwordPrompts, prompts);
        QCOMPARE(start.dm->IsConnected(), connected);
        // The first prompt only asks; every later one says why it is back.
        QCOMPARE(start.prompts.passwordProblems.first(), QString());
        for (const QString &problem : start.prompts.passwordProblems.mid(1))
            QCOMPARE(problem, QStringLiteral("The password is wrong, or quillary.mdb is not a Quillary database."));
        QCOMPARE(start.prompts.messages, QStringList());
        QVERIFY(start.prompts.offeredWelcomePaths.isEmpty());

        // A reconnect asks again only while the right password is not known.
        start.dm->OpenData();
        // After a cancelled start the password is still unknown, so OpenData asks once more, and
        // the empty queue cancels again. After a successful start it reconnects without a prompt.
        QCOMPARE(start.prompts.passwordPrompts, connected ? prompts : prompts + 1);
        QCOMPARE(start.dm->IsConnected(), connected);
        if (connected)
            QCOMPARE(notes(start.dm->connection()), QStringList({"kept"}));

        // The password stays in memory only.
        const QByteArray settings = contentOf(settingsPath);
        // The settings file must have been written, or the search below would prove nothing.
        QVERIFY(!settings.isEmpty());
        for (const QString &password : QStringList({"s3cr3t", "wrong"})) {
            QVERIFY(!settings.contains(password.toUtf8()));
            QVERIFY(!start.prompts.messages.join('\n').contains(password));
        }
        // Opening and reconnecting must leave no extra file beside the database.
        QCOMPARE(folder.entries(), QStringList({"quillary.ini", "quillary.mdb"}));
    }

    // "DB" names an existing file that cannot be opened: its error once, no connection, file untouched.
    void fileThatCannotBeOpened_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("shown");
        // Each row gives a file content and a phrase that the single error message must contain.
        QTest::newRow("text") << QByteArray("date;amount\n2024-03-05;12.50\n") << "not a Quillary database";
        // A short header padded with zeros to 2048 bytes. The error message must then mention
        // Microsoft Access.
        QTest::newRow("Jet file") << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2028, '\0')
                                  << "Microsoft Access";
        // Empty content stands for a real budget file cut to its first 1500 bytes. The test body
        // builds it, because it needs a folder.
        QTest::newRow("cut short") << QByteArray() << "damaged";
    }
    void fileThatCannotBeOpened()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, shown);

        TestFolder folder;
        const QString database = folder.path("quillary.mdb");
        if (content.isEmpty()) {
            makeBudgetFile(database, "kept");
            // The file starts as a real database, so only the truncation stands between it and a
            // valid one.
            content = contentOf(database).left(1500);
        }
        // Overwrites the file made above with the truncated bytes in the damaged row.
        folder.writeFile("quillary.mdb", content);
        writeDbKey(folder.path("quillary.ini"), database);

        Start start(folder.path("quillary.ini"));
        QCOMPARE(start.prompts.messages.size(), 1);
        QVERIFY2(start.prompts.messages.first().contains(shown), qPrintable(start.prompts.messages.first()));
        QVERIFY(!start.dm->IsConnected());
        QVERIFY(start.prompts.offeredWelcomePaths.isEmpty());
        QCOMPARE(start.prompts.passwordPrompts, 0);
        // The failed open must leave the file byte for byte as written.
        QCOMPARE(contentOf(database), content);
        QCOMPARE(start.dm->categories().expenseCategories().Count(), 2);
    }

    void badDatabasePath_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("asRootToo");
        QTest::addColumn<QString>("shown");
        // asRootToo marks the row that fails even for root, because a folder stays a folder. The
        // other two rows depend on permission bits, which root ignores.
        QTest::newRow("create onto a folder") << 1 << "folder" << true << "is a folder";
        QTest::newRow("create in a locked folder") << 1 << "locked/quillary.mdb" << false << "cannot be created";
        QTest::newRow("use a read-only file") << 2 << "readonly.mdb" << false << "read-only";
    }
    void badDatabasePath()
    {
        QFETCH(int, choice);
        QFETCH(QString, path);
        QFETCH(bool, asRootToo);
        QFETCH(QString, shown);
        if (!asRootToo && geteuid() == 0)
            QSKIP("File permissions do not hold for root.");

        TestFolder folder;
        QDir().mkpath(folder.path("folder"));
        folder.writeFile("folder/inside.txt", "kept");
        QDir().mkpath(folder.path("locked"));
        // The owner can list and enter the folder but not write to it, so no file can be created
        // inside.
        QFile::setPermissions(folder.path("locked"), QFile::ReadOwner | QFile::ExeOwner);
        makeBudgetFile(folder.path("readonly.mdb"), "kept");
        QFile::setPermissions(folder.path("readonly.mdb"), QFile::ReadOwner);
        const QByteArray readOnlyBefore = contentOf(folder.path("readonly.mdb"));

        // The settings file does not exist yet, so the welcome dialog runs and gets this single
        // create (1) or use-existing (2) answer.
        Start start(folder.path("quillary.ini"), {{choice, folder.path(path), {}}});
        // Write permission is given back before the first check, so a check that fails and returns
        // early does not leave the folder unwritable.
        QFile::setPermissions(folder.path("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(start.prompts.messages.size(), 1);
        QVERIFY2(start.prompts.messages.first().contains(shown), qPrintable(start.prompts.messages.first()));
        QVERIFY(!start.dm->IsConnected());
        // None of the rows may harm what was there: the file inside the folder, the read-only
        // file's bytes, and the locked folder all stay as they were.
        QCOMPARE(contentOf(folder.path("folder/inside.txt")), QByteArray("kept"));
        QCOMPARE(contentOf(folder.path("readonly.mdb")), readOnlyBefore);
        QVERIFY(!QFileInfo::exists(folder.path("locked/quillary.mdb")));
    }

    void restoreFromWelcome_data()
    {
        QTest::addColumn<bool>("replaces"); // a database is at the chosen location
        QTest::addColumn<bool>("folderExists");
        QTest::addColumn<QString>("backup"); // name of the backup file chosen
        QTest::addColumn<bool>("journal");   // a hot journal lies beside the database
        QTest::addColumn<QString>("shown");  // part of the message; empty: restored without one

        // clang-format off
        QTest::newRow("over an existing database")   << true  << true  << "backup.mdb"    << false << "";
        // Choice 3 restores the chosen backup to the database path. The rows vary what already
        // sits at that path and in its folder.
        QTest::newRow("to an empty place")           << false << true  << "backup.mdb"    << false << "";
        // Without the folder there is no leftover either, because the leftover is made inside that
        // folder.
        QTest::newRow("into a folder not made yet")  << false << false << "backup.mdb"    << false << "";
        // The leftover goes to the Trash before the copy: it cannot be its own source.
        QTest::newRow("the leftover chosen as backup") << true << true << "quillary.~mdb" << false << "temporary file";
        // The restore stops with a message. The database already at the path stays connected, as
        // the test body checks.
        QTest::newRow("a missing backup")            << true  << true  << "gone.mdb"      << false << "does not exist";
        // SQLite would roll the old file's journal into the restored one.
        QTest::newRow("a journal beside the database") << true << true << "backup.mdb"    << true  << "middle of a change";
        // clang-format on
    }
    void restoreFromWelcome()
    {
        QFETCH(bool, replaces);
        QFETCH(bool, folderExists);
        QFETCH(QString, backup);
        QFETCH(bool, journal);
        QFETCH(QString, shown);
        // An empty phrase means the restore must succeed without any message.
        const bool restored = shown.isEmpty();

        // The trash is emptied first, so whatever is found there afterwards comes from this row
        // alone.
        QDir(IsolatedHome::trashFiles()).removeRecursively();
        TestFolder folder;
        const QString database = folder.path("data/quillary.mdb");
        const QString leftover = folder.path("data/quillary.~mdb");
        makeBudgetFile(folder.path("backup.mdb"), "from backup");
        if (folderExists) {
            QDir().mkpath(folder.path("data"));
            makeBudgetFile(leftover, "leftover");
        }
        if (replaces)
            makeBudgetFile(database, "replaced");
        if (journal)
            folder.writeFile("data/quillary.mdb-journal", QByteArray(512, '\x11'));
        const QByteArray leftoverBytes = contentOf(leftover);
        const QByteArray replacedBytes = contentOf(database); // the connect upgrades it: compare before
        // The leftover row chooses the leftover's own path as the backup.
        const QString backupPath = backup == "quillary.~mdb" ? leftover : folder.path(backup);
        const QByteArray backupBytes = contentOf(backupPath);

        // Choice 3, with the database path as the answer and the backup path as the third member.
        Start start(folder.path("quillary.ini"), {{3, database, backupPath}});
        QCOMPARE(start.prompts.messages.size(), restored ? 0 : 1);
        if (!restored)
            QVERIFY2(start.prompts.messages.first().contains(shown), qPrintable(start.prompts.messages.first()));
        // "DB" holds the database path whether or not the restore went through.
        QCOMPARE(Storage(folder.path("quillary.ini")).readString("DB"), database);
        QCOMPARE(contentOf(backupPath), backupBytes);
        QVERIFY(!QFileInfo::exists(database + "_"));
        QVERIFY(!QFileInfo::exists(leftover + "_"));
        // With a journal present, whether a connection follows is left unchecked, and only the
        // message is tested.
        if (!journal)
            QCOMPARE(start.dm->IsConnected(), restored || replaces);
        if (!restored) {
            // On failure nothing is moved: the leftover keeps its bytes, a connected database
            // still shows "replaced", and no trash folder appears.
            QCOMPARE(contentOf(leftover), leftoverBytes);
            if (start.dm->IsConnected())
                QCOMPARE(notes(start.dm->connection()), QStringList({"replaced"}));
            QVERIFY(!QDir(IsolatedHome::trashFiles()).exists());
            return;
        }
        QCOMPARE(notes(start.dm->connection()), QStringList({"from backup"}));
        QVERIFY(!QFileInfo::exists(leftover));
        // Both the replaced database and the leftover can be taken back from the trash.
        QList<QByteArray> trashed;
        const QDir trash(IsolatedHome::trashFiles());
        for (const QString &name : trash.entryList(QDir::Files)) {
            trashed << contentOf(trash.filePath(name));
            QVERIFY(name.startsWith("quillary.~mdb"));
        }
        QList<QByteArray> expected;
        // For the "folder not made yet" row, expected stays empty, because neither a leftover nor
        // a database was there.
        if (folderExists)
            expected << leftoverBytes;
        if (replaces)
            expected << replacedBytes;
        std::sort(trashed.begin(), trashed.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(trashed, expected);
    }

    // A restore stopped between two of its steps, by a failure or by the end of the process: a
    // database, old or new, is at the path at once, and no database is lost. The next restore
    // finishes the job and leaves nothing beside the database.
    void interruptedRestore_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("killed"); // false: the step fails
        // Each of the five step names gets two rows: the process ends at the start of that step,
        // or the step throws.
        for (const char *step : {"clear", "copy", "keep", "replace", "trash"}) {
            QTest::newRow(qPrintable(QStringLiteral("killed before %1").arg(QLatin1String(step)))) << step << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 fails").arg(QLatin1String(step)))) << step << false;
        }
    }
    void interruptedRestore()
    {
        QFETCH(QString, step);
        QFETCH(bool, killed);

        QDir(IsolatedHome::trashFiles()).removeRecursively();
        TestFolder folder;
        const QString settingsPath = folder.path("quillary.ini");
        const QString database = folder.path("quillary.mdb");
        makeBudgetFile(database, "old");
        makeBudgetFile(folder.path("quillary.~mdb"), "leftover");
        makeBudgetFile(folder.path("backup.mdb"), "new");
        writeDbKey(settingsPath, database);
        // Not const, because it is reread after the next start has upgraded the old file.
        QByteArray oldBytes = contentOf(database);
        const QByteArray leftoverBytes = contentOf(folder.path("quillary.~mdb"));

        // Restores through a Tdm that never runs DataModuleCreate. setDBFileName names the target
        // directly, and the hook is cleared again once RestoreDatabase returns, so later restores
        // run without it.
        const auto restoreWith = [&](const std::function<void(const QString &)> &hook) {
            ScriptedPrompts prompts;
            Tdm dm(prompts, settingsPath);
            dm.setDBFileName(database);
            MaintenanceTestHooks::beforeStep = hook;
            const bool restored = dm.maintenance().RestoreDatabase(folder.path("backup.mdb"));
            MaintenanceTestHooks::beforeStep = nullptr;
            // RestoreNote holds the explanation that the checks search, and is empty after a clean
            // restore.
            return std::make_pair(restored, dm.maintenance().RestoreNote());
        };
        // Only an interruption at "trash" comes after the database has been replaced. A failure
        // there still returns true, with a note naming the leftover, and the next start sees
        // "new".
        const bool replacedFirst = step == "trash";
        if (killed) {
            // The child runs the restore so that _exit can end it partway through a step, skipping
            // destructors and exit handlers, while the test process lives on.
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                restoreWith([&step](const QString &reached) {
                    if (reached == step)
                        _exit(42);
                });
                _exit(1);
            }
            int status = 0;
            QCOMPARE(waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            QCOMPARE(WEXITSTATUS(status), 42);
        } else {
            // The exception from the hook makes the step fail. RestoreDatabase reports this
            // through its result and note, so the exception does not reach the test.
            const auto [restored, note] = restoreWith([&step](const QString &reached) {
                if (reached == step)
                    throw std::runtime_error("injected failure");
            });
            QCOMPARE(restored, replacedFirst);
            QVERIFY2(note.contains(replacedFirst ? "quillary.~mdb" : "injected failure"), qPrintable(note));
        }

        // Every database that was there before is still somewhere: beside the book or in the trash.
        const auto everyFile = [&] {
            QList<QByteArray> found;
            for (const QString &name : folder.entries())
                found << contentOf(folder.path(name));
            const QDir trash(IsolatedHome::trashFiles());
            for (const QString &name : trash.entryList(QDir::Files))
                found << contentOf(trash.filePath(name));
            return found;
        };
        // Right after the interruption, the old database and the leftover are each still present,
        // in the folder or in the trash.
        QVERIFY(everyFile().contains(oldBytes));
        QVERIFY(everyFile().contains(leftoverBytes));
        {
            // Scoped so this Tdm is gone before the final restore works on the file.
            Start next(settingsPath);
            QVERIFY(next.dm->IsConnected());
            // The next start connects without any message. It shows "new" only when the
            // interruption came after the replacement.
            QCOMPARE(notes(next.dm->connection()), QStringList({replacedFirst ? "new" : "old"}));
            QCOMPARE(next.prompts.messages, QStringList());
        }
        if (!replacedFirst)
            oldBytes = contentOf(database); // the connect has brought its tables up to date

        // A restore without the hook finishes the job: success, an empty note, and only the
        // backup, the settings and the database left in the folder.
        const auto [restored, note] = restoreWith(nullptr);
        QVERIFY2(restored, qPrintable(note));
        QCOMPARE(note, QString());
        QCOMPARE(folder.entries(), QStringList({"backup.mdb", "quillary.ini", "quillary.mdb"}));
        QVERIFY(everyFile().contains(oldBytes));
        QVERIFY(everyFile().contains(leftoverBytes));
        Start last(settingsPath);
        QCOMPARE(notes(last.dm->connection()), QStringList({"new"}));
    }

    // Random bytes of an encrypted file's size cannot be told from one: the user learns after the first
    // refused password that the file may be no database at all, and Cancel ends the prompting.
    void randomBytesAskForAPasswordThatCanBeCancelled()
    {
        TestFolder folder;
        QByteArray noise;
        // A fixed-seed linear congruential sequence gives the same 4096 bytes on every run. Each
        // byte is the top eight bits of one state.
        quint32 seed = 20240305;
        for (int i = 0; i < 4096; ++i) {
            seed = seed * 1664525u + 1013904223u;
            noise.append(char(seed >> 24));
        }
        const QString database = folder.writeFile("quillary.mdb", noise);
        writeDbKey(folder.path("quillary.ini"), database);

        // Two queued passwords, then an empty queue: three prompts, and the last one is cancelled.
        Start start(folder.path("quillary.ini"), {}, {"first", "second"});
        QVERIFY(!start.dm->IsConnected());
        QCOMPARE(start.prompts.passwordPrompts, 3);
        const QString problem = QStringLiteral("The password is wrong, or quillary.mdb is not a Quillary database.");
        QCOMPARE(start.prompts.passwordProblems, QStringList({QString(), problem, problem}));
        QCOMPARE(start.prompts.messages, QStringList());
        // Refused passwords leave the file untouched.
        QCOMPARE(contentOf(database), noise);
    }

    // A read-only settings file: the program runs with what it holds and says once that changes are
    // not saved; the file keeps its bytes and its mode.
    void readOnlySettingsFile_data()
    {
        QTest::addColumn<bool>("dbStored"); // false: the welcome dialog runs and "DB" cannot be stored
        QTest::newRow("database stored") << true;
        QTest::newRow("welcome dialog") << false;
    }
    void readOnlySettingsFile()
    {
        QFETCH(bool, dbStored);
        TestFolder folder;
        const QString settingsPath = folder.path("quillary.ini");
        const QString database = folder.path("quillary.mdb");
        {
            Storage settings(settingsPath);
            // A key other than "DB", written so the test can show the read-only file is still
            // read.
            QVERIFY(settings.writeString(QStringLiteral("Backup\\Prefix"), QStringLiteral("mine")));
            if (dbStored) {
                makeBudgetFile(database, "kept");
                QVERIFY(settings.writeString(QStringLiteral("DB"), database));
            }
        }
        const QByteArray before = contentOf(settingsPath);
        const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        QVERIFY(QFile::setPermissions(settingsPath, readOnly));

        // Choice 1 creates the database. In the "database stored" row no dialog runs, so this
        // answer goes unused.
        Start start(settingsPath, {{1, database, {}}});
        QVERIFY(start.dm->IsConnected());
        QCOMPARE(start.prompts.offeredWelcomePaths.size(), dbStored ? 0 : 1);
        // One read-only warning for the start. The OpenData call below must not add a second one.
        QCOMPARE(start.prompts.messages.size(), 1);
        QVERIFY2(start.prompts.messages.first().contains("read-only"), qPrintable(start.prompts.messages.first()));
        QCOMPARE(start.dm->storage().readString("Backup\\Prefix"), QStringLiteral("mine"));
        start.dm->OpenData();
        QCOMPARE(start.prompts.messages.size(), 1);
        QCOMPARE(contentOf(settingsPath), before);
        QCOMPARE(modeOf(settingsPath), readOnly);
        QCOMPARE(folder.entries(), QStringList({"quillary.ini", "quillary.mdb"}));
    }

    void nonAsciiPathSurvivesTheSettingsFile()
    {
        TestFolder folder;
        // The name mixes non-ASCII letters, a currency sign, spaces and a subfolder that does not
        // exist yet.
        const QString database = folder.path(QStringLiteral("Haushaltsbücher €/家計簿 ß.mdb"));
        Start first(folder.path("quillary.ini"), {{1, database, {}}});
        QVERIFY(first.dm->IsConnected());
        // The raw settings bytes must contain the path as UTF-8, not as an escaped form.
        QVERIFY(contentOf(folder.path("quillary.ini")).contains(database.toUtf8()));
        first.dm.reset();

        Start next(folder.path("quillary.ini"));
        QVERIFY(next.prompts.offeredWelcomePaths.isEmpty());
        QCOMPARE(next.dm->DBFileName(), database);
        QVERIFY(next.dm->IsConnected());
    }

    // A settings file that cannot be used never stops the start: defaults, and the file is kept.
    void unusableSettingsFile_data()
    {
        QTest::addColumn<bool>("garbage"); // false: a folder stands where the file should be
        QTest::newRow("garbage") << true;
        QTest::newRow("unreadable") << false;
    }
    void unusableSettingsFile()
    {
        QFETCH(bool, garbage);
        TestFolder folder;
        const QString settingsPath = folder.path("quillary.ini");
        // The explicit length of 24 keeps the embedded zero bytes in the array. The database path
        // is appended after them.
        QByteArray junk("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff\xfe[DM]\nDB=", 24);
        junk += folder.path("quillary.mdb").toUtf8();
        if (garbage)
            folder.writeFile("quillary.ini", junk);
        else
            QDir().mkpath(settingsPath + "/inside");

        Start start(settingsPath, {{1, folder.path("quillary.mdb"), {}}});
        // In both rows nothing usable is read, so the dialog is offered no path.
        QCOMPARE(start.prompts.offeredWelcomePaths, QStringList({QString()}));
        QVERIFY(start.dm->IsConnected());
        if (garbage) {
            QCOMPARE(start.prompts.messages, QStringList());
            // The garbage survives byte for byte as the damaged copy. A new settings file then
            // holds "DB".
            QCOMPARE(contentOf(start.dm->storage().damagedCopy()), junk);
            QCOMPARE(Storage(settingsPath).readString("DB"), folder.path("quillary.mdb"));
        } else {
            // The choice cannot be remembered: the user is told once.
            QCOMPARE(start.prompts.messages.size(), 1);
            QVERIFY(start.prompts.messages.first().contains("settings"));
            // The folder and its content are left where they were.
            QVERIFY(QFileInfo(settingsPath + "/inside").isDir());
        }
    }

    // A connect ends the book's own errors as a message and no connection; what is no error of the
    // book (out of memory) is not taken for one and travels on.
    void failureDuringConnect_data()
    {
        QTest::addColumn<bool>("bookError");
        QTest::newRow("database error") << true;
        QTest::newRow("out of memory") << false;
    }
    void failureDuringConnect()
    {
        QFETCH(bool, bookError);
        TestFolder folder;
        const QString settingsPath = folder.path("quillary.ini");
        makeBudgetFile(folder.path("quillary.mdb"), "kept", "s3cr3t");
        writeDbKey(settingsPath, folder.path("quillary.mdb"));
        ScriptedPrompts prompts;
        // The protected file leads Connect to a password prompt, so this hook throws from inside
        // Connect.
        prompts.beforePasswordPrompt = [bookError] {
            if (bookError)
                throw DbError(QStringLiteral("The disk is full."));
            throw std::bad_alloc();
        };
        // No DataModuleCreate here: Connect is called directly.
        Tdm dm(prompts, settingsPath);
        if (bookError) {
            dm.Connect();
            // A DbError ends as exactly its text in one message box.
            QCOMPARE(prompts.messages, QStringList({"The disk is full."}));
        } else {
            // bad_alloc is not turned into a message but passes through Connect.
            QVERIFY_THROWS_EXCEPTION(std::bad_alloc, dm.Connect());
        }
        QVERIFY(!dm.IsConnected());
    }

    void schemaUpgradeAtConnect()
    {
        TestFolder folder;
        const QString database = folder.path("old.mdb");
        // An older layout: categories lack the two color columns, transactions lacks atid, only
        // the tdate index exists, and there are no schedule, budgets or blocksums tables.
        makeDatabase(database,
                     {"CREATE TABLE categories (catid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (catid), name "
                      "TEXT(31), typeid TINYINT)",
                      "CREATE TABLE transactions (tid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (tid), tdate "
                      "DATETIME, inflow MONEY, outflow MONEY, catid INTEGER, typeid TINYINT, notes TEXT(51))",
                      "CREATE INDEX tdate ON transactions (tdate)",
                      "INSERT INTO categories (name, typeid) VALUES ('Food', 1)",
                      "INSERT INTO transactions (tdate, catid, typeid, notes) VALUES (#2024-03-05#, 1, 1, 'kept')"});
        writeDbKey(folder.path("quillary.ini"), database);

        Start start(folder.path("quillary.ini"));
        QVERIFY(start.dm->IsConnected());
        QCOMPARE(start.prompts.messages, QStringList());
        const Connection &connection = start.dm->connection();
        // The upgrade appends the new columns after the existing ones.
        QCOMPARE(columnNames(connection, "categories"), QStringList({"catid", "name", "typeid", "color", "backcolor"}));
        QVERIFY(columnNames(connection, "transactions").contains("atid"));
        QCOMPARE(indexNames(connection, "transactions"),
                 QStringList({"PrimaryKey", "tdate", "catid", "typeid", "atid"}));
        // The kept sums come with the first open, counting the rows already there.
        QCOMPARE(connection.tableNames(), QStringList({"categories", "transactions", "schedule", "budgets", "blocksums"}));
        QVERIFY(StoredSums::isCurrent(connection));
        // The file holds one transaction, so the stored sums add up to 1 row.
        QCOMPARE(start.dm->ExecScalar(QStringLiteral("SELECT sum(rows) AS n FROM blocksums")).toInt(), 1);
        QCOMPARE(notes(connection), QStringList({"kept"}));
        QCOMPARE(start.dm->categories().expenseCategories().Count(), 3);
    }

    void failedSchemaUpgradeKeepsTheConnection()
    {
        TestFolder folder;
        const QString database = folder.path("old.mdb");
        // The notes are longer than the current schema allows: shortening the column must fail.
        const QString longNote(70, QLatin1Char('n'));
        QStringList statements = budgetTables();
        // Widening notes to 80 lets the 70-character note in. Bringing the column back to the
        // current 51 is then the step that fails.
        statements.replaceInStrings("notes TEXT(51)", "notes TEXT(80)");
        statements
            << QStringLiteral("INSERT INTO transactions (tdate, notes) VALUES (#2024-03-05#, '%1')").arg(longNote);
        makeDatabase(database, statements);
        writeDbKey(folder.path("quillary.ini"), database);

        Start start(folder.path("quillary.ini"));
        QVERIFY(start.dm->IsConnected());
        QCOMPARE(start.prompts.messages, QStringList());
        QCOMPARE(notes(start.dm->connection()), QStringList({longNote}));
        // What came before the failing step was done.
        QVERIFY(start.dm->connection().tableNames().contains("schedule"));
    }
};

int main(int argc, char *argv[])
{
    // Before anything asks for a standard folder: the trash and the settings stay in the test's home.
    const IsolatedHome home;
    // home is declared first, so it lives for the whole run and is destroyed last.
    QCoreApplication app(argc, argv);
    TestDataModuleStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_data_module_startup.moc"
