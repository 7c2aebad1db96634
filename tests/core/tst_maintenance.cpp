// Backups with their history, compaction, restore, save as and the password of the book: every
// operation works on the file of a real data module, and every failure keeps the book and the
// older copies as they were.
#include "FileSizeLimit.h"
#include "BudgetRows.h"
#include "DataModuleFixture.h"
#include "IsolatedHome.h"
#include "MaintenanceTestHooks.h"
#include "ScriptedPrompts.h"
#include "Storage.h"
#include "TestDatabase.h"
#include "clock.h"
#include "engine/ConnectionTestHooks.h"
#include "engine/DbError.h"
#include "engine/Statement.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

const QDateTime backupMoment(QDate(2024, 3, 5), QTime(14, 7, 9));

QByteArray hashOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
                                          : QByteArray();
}

// The number of transactions in the book at path, opened with password; -1 when it does not open.
qint64 transactionsIn(const QString &path, const QString &password = {})
{
    try {
        Connection connection;
        connection.open(path, password);
        Statement statement = connection.prepareNative(QStringLiteral("SELECT count(*) FROM transactions"));
        return statement.step() ? statement.value(0).toLongLong() : -1;
    } catch (const DbError &) {
        return -1;
    }
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A book with a category and a few transactions, and backups going to its "backups" folder.
struct Book : DataModuleFixture
{
    Book()
    {
        const int category = BudgetRows::addCategory(*dm, QStringLiteral("Salary"), ttIncome);
        for (int day = 1; day <= 5; ++day)
            BudgetRows::addTransaction(*dm, QDate(2024, 3, day), ttIncome, 100 + day, category);
        Clock::setNow(backupMoment);
    }
    ~Book() { Clock::setNow({}); }

    void configureBackups(int histories, const QString &prefix = QStringLiteral("quillary_backup"))
    {
        Maintenance &maintenance = dm->maintenance();
        maintenance.LoadBackupSettings();
        TBackupSettings settings = maintenance.backupSettings();
        settings.Location = backupFolder();
        settings.Prefix = prefix;
        settings.Histories = histories;
        maintenance.SaveBackupSettings(settings);
    }
    QString backupFolder() const { return path(QStringLiteral("backups")); }
    QString backup(const QString &name) const { return QDir(backupFolder()).filePath(name); }
    QStringList history() const
    {
        QStringList list;
        dm->storage().readStringList(QStringLiteral("Backup\\HistoryList"), list);
        return list;
    }
    // A backup as the menu runs it: the connection comes back afterwards.
    bool backupNow()
    {
        const bool made = dm->maintenance().BackupDatabase(true);
        dm->OpenData();
        return made;
    }
};

// Makes the engine's step fail while alive.
class FailingStep
{
public:
    explicit FailingStep(const QString &step)
    {
        ConnectionTestHooks::beforeStep = [step](const QString &reached) {
            if (reached == step)
                throw DbError(QStringLiteral("injected failure at %1").arg(step));
        };
        MaintenanceTestHooks::beforeStep = [step](const QString &reached) {
            if (reached == step)
                throw std::runtime_error("injected failure");
        };
    }
    ~FailingStep()
    {
        ConnectionTestHooks::beforeStep = nullptr;
        MaintenanceTestHooks::beforeStep = nullptr;
    }
    Q_DISABLE_COPY_MOVE(FailingStep)
};

} // namespace

class TestMaintenance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Without stored settings the copies go beside the book; a stored value out of range or an
    // empty location never sends them elsewhere.
    void backupSettingsAsRead_data()
    {
        QTest::addColumn<QString>("location");  // "-": no key
        QTest::addColumn<QString>("histories"); // "-": no key
        QTest::addColumn<int>("expectedHistories");
        QTest::addColumn<bool>("configured");
        QTest::newRow("nothing stored") << "-"
                                        << "-" << 0 << false;
        QTest::newRow("empty location") << ""
                                        << "2" << 2 << false;
        QTest::newRow("negative number") << "backups"
                                         << "-1" << 0 << true;
        QTest::newRow("too many") << "backups"
                                  << "500" << 20 << true;
    }
    void backupSettingsAsRead()
    {
        QFETCH(QString, location);
        QFETCH(QString, histories);
        QFETCH(int, expectedHistories);
        QFETCH(bool, configured);
        Book book;
        if (location != QLatin1String("-"))
            book.dm->storage().writeString(QStringLiteral("Backup\\Location"),
                                          location.isEmpty() ? location : book.backupFolder());
        if (histories != QLatin1String("-"))
            book.dm->storage().writeString(QStringLiteral("Backup\\Histories"), histories);

        book.dm->maintenance().LoadBackupSettings();
        QCOMPARE(book.dm->maintenance().backupSettings().Histories, expectedHistories);
        QCOMPARE(book.dm->maintenance().backupConfigured(), configured);
        QCOMPARE(book.dm->maintenance().backupSettings().Prefix, QStringLiteral("quillary_backup"));
        const QString folder = configured ? book.backupFolder() : QFileInfo(book.databasePath()).absolutePath();
        QCOMPARE(book.dm->maintenance().BackupFolder(), folder);
        QVERIFY(book.backupNow());
        QCOMPARE(book.history(), QStringList({QDir(folder).filePath("quillary_backup_20240305_140709.mdb")}));
        QCOMPARE(transactionsIn(book.history().constFirst()), 5);
    }

    // Settings handed in with a count out of range are kept and written clamped, so the rotation
    // and the next session see the same count.
    void savedHistoriesAreClamped_data()
    {
        QTest::addColumn<int>("histories");
        QTest::addColumn<int>("kept");
        QTest::newRow("negative") << -4 << 0;
        QTest::newRow("in range") << 7 << 7;
        QTest::newRow("too many") << 25 << 20;
    }
    void savedHistoriesAreClamped()
    {
        QFETCH(int, histories);
        QFETCH(int, kept);
        Book book;
        book.configureBackups(histories);
        QCOMPARE(book.dm->maintenance().backupSettings().Histories, kept);
        QCOMPARE(book.dm->storage().readInteger(QStringLiteral("Backup\\Histories"), -1), kept);
    }

    // Copies made within one second get "_1", "_2"; each is a whole, checked copy.
    void backupsInTheSameSecond()
    {
        Book book;
        book.configureBackups(5);
        for (int i = 0; i < 3; ++i)
            QVERIFY(book.backupNow());
        const QStringList names = {"quillary_backup_20240305_140709.mdb", "quillary_backup_20240305_140709_1.mdb",
                                   "quillary_backup_20240305_140709_2.mdb"};
        QCOMPARE(filesIn(book.backupFolder()), names);
        QStringList paths;
        for (const QString &name : names) {
            paths << book.backup(name);
            QCOMPARE(transactionsIn(paths.last()), 5);
        }
        QCOMPARE(book.history(), paths);
        QVERIFY(book.dm->IsConnected());
        QCOMPARE(book.prompts.messages, QStringList());
    }

    // The rotation leaves the newest copy and up to Histories older ones of this book.
    void rotationKeepsTheNewestCopies_data()
    {
        QTest::addColumn<int>("histories");
        QTest::addColumn<int>("earlier");
        QTest::newRow("0 copies, 2 listed") << 0 << 2;
        QTest::newRow("3 copies, 4 listed") << 3 << 4;
        QTest::newRow("3 copies, 1 listed") << 3 << 1;
    }
    void rotationKeepsTheNewestCopies()
    {
        QFETCH(int, histories);
        QFETCH(int, earlier);
        Book book;
        book.configureBackups(20);
        for (int i = 0; i < earlier; ++i) {
            Clock::setNow(backupMoment.addDays(i));
            QVERIFY(book.backupNow());
        }
        const QStringList before = book.history();
        TBackupSettings settings = book.dm->maintenance().backupSettings();
        settings.Histories = histories;
        book.dm->maintenance().SaveBackupSettings(settings);
        Clock::setNow(backupMoment.addDays(earlier));
        QVERIFY(book.backupNow());

        const QStringList expected =
            before.mid(qMax(0, int(before.size()) - histories))
            << book.backup("quillary_backup_" + backupMoment.addDays(earlier).toString("yyyyMMdd") + "_140709.mdb");
        QCOMPARE(book.history(), expected);
        QStringList files;
        for (const QString &path : expected)
            files << QFileInfo(path).fileName();
        QCOMPARE(filesIn(book.backupFolder()), files);
    }

    // A failed copy deletes nothing: the older copies, the list and the book stay, and no part of
    // the new copy is left.
    void failedBackupKeepsEveryCopy_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("copy fails") << "compact-export";
        QTest::newRow("check of the copy fails") << "compact-verify";
        QTest::newRow("disk full") << "limit";
    }
    void failedBackupKeepsEveryCopy()
    {
        QFETCH(QString, failure);
        Book book;
        book.configureBackups(0);
        QVERIFY(book.backupNow());
        const QStringList before = book.history();
        const QByteArray oldCopy = hashOf(before.constFirst());
        const QByteArray bookBytes = hashOf(book.databasePath());
        Clock::setNow(backupMoment.addSecs(60));
        bool made = true;
        {
            // The book is closed while the copy is written; nothing else grows meanwhile.
            std::optional<FileSizeLimit> limit;
            std::optional<FailingStep> failing;
            if (failure == QLatin1String("limit"))
                limit.emplace(8192);
            else
                failing.emplace(failure);
            made = book.dm->maintenance().BackupDatabase(true);
        }
        QVERIFY(!made);
        QCOMPARE(book.prompts.messages.size(), 1);
        QCOMPARE(book.history(), before);
        QCOMPARE(filesIn(book.backupFolder()), QStringList({QFileInfo(before.constFirst()).fileName()}));
        QCOMPARE(hashOf(before.constFirst()), oldCopy);
        QCOMPARE(hashOf(book.databasePath()), bookBytes);
    }

    // A backup folder on a full or read-only file system (QUILLARY_REFUSING_FOLDER names one; as root
    // permissions alone refuse nothing): a message, and the book, the list and the folder as before.
    void backupIntoAFolderThatRefusesIt()
    {
        const QString folder = qEnvironmentVariable("QUILLARY_REFUSING_FOLDER");
        if (folder.isEmpty())
            QSKIP("QUILLARY_REFUSING_FOLDER is not set");
        Book book;
        book.configureBackups(0);
        QVERIFY(book.backupNow());
        const QStringList before = book.history();
        TBackupSettings settings = book.dm->maintenance().backupSettings();
        settings.Location = folder;
        book.dm->maintenance().SaveBackupSettings(settings);
        const QStringList inFolder = filesIn(folder);
        book.dm->CloseDataSets();
        const QByteArray bookBytes = hashOf(book.databasePath());
        book.dm->OpenData();
        QVERIFY(!book.dm->maintenance().BackupDatabase(true));
        qInfo("said: %s", qPrintable(book.prompts.messages.join(QLatin1String(" | "))));
        QCOMPARE(book.prompts.messages.size(), 1);
        QCOMPARE(book.history(), before);
        QCOMPARE(filesIn(folder), inFolder);
        QCOMPARE(hashOf(book.databasePath()), bookBytes);
        QCOMPARE(transactionsIn(before.constFirst()), 5);
    }

    // Only this book's copies rotate; a listed path that is now the book in use, another book's
    // copy and an entry from before the list kept its books all stay on disk.
    void rotationSparesWhatIsNotThisBooksCopy()
    {
        Book book;
        book.configureBackups(0);
        const QString other = book.path(QStringLiteral("other.mdb"));
        makeDatabase(other, budgetTables());
        const QString unknown = book.backup(QStringLiteral("from_an_older_version.mdb"));
        QDir().mkpath(book.backupFolder());
        QVERIFY(QFile::copy(other, unknown));
        // Another book's backup goes into the same list.
        QVERIFY(book.dm->maintenance().ChangeDatabase(other));
        Clock::setNow(backupMoment.addSecs(-60));
        QVERIFY(book.dm->maintenance().BackupDatabase(true));
        QVERIFY(book.dm->maintenance().ChangeDatabase(book.databasePath()));
        const QStringList othersCopies = book.history();
        QCOMPARE(othersCopies.size(), 1);
        // A list entry naming the book itself (as after "Save As..." onto a listed path).
        Storage &storage = book.dm->storage();
        QStringList list = book.history();
        QStringList pairs;
        storage.readStringList(QStringLiteral("Backup\\HistorySources"), pairs);
        list.prepend(unknown);
        list.append(book.databasePath());
        pairs << book.databasePath() << book.databasePath();
        storage.writeStringList(QStringLiteral("Backup\\HistorySources"), pairs);
        storage.writeStringList(QStringLiteral("Backup\\HistoryList"), list);

        Clock::setNow(backupMoment);
        QVERIFY(book.backupNow());
        QVERIFY(book.backupNow());
        const QString newest = book.backup(QStringLiteral("quillary_backup_20240305_140709_1.mdb"));
        QCOMPARE(book.history(), QStringList({unknown, othersCopies.constFirst(), newest}));
        QVERIFY(QFileInfo::exists(unknown));
        QVERIFY(QFileInfo::exists(othersCopies.constFirst()));
        QVERIFY(!QFileInfo::exists(book.backup(QStringLiteral("quillary_backup_20240305_140709.mdb"))));
        QCOMPARE(transactionsIn(book.databasePath()), 5);
    }

    // The copy at exit is made only after a change, without a word.
    void backupAtExitOnlyAfterChanges()
    {
        Book book;
        book.dm->OpenData(); // nothing changed since
        book.dm->DataModuleDestroy();
        QVERIFY(!QFileInfo::exists(book.path(QStringLiteral("quillary_backup_20240305_140709.mdb"))));

        book.dm->OpenData();
        BudgetRows::addTransaction(*book.dm, QDate(2024, 3, 9), ttIncome, 7, 1);
        book.dm->DataModuleDestroy();
        QCOMPARE(transactionsIn(book.path(QStringLiteral("quillary_backup_20240305_140709.mdb"))), 6);
        QCOMPARE(book.prompts.messages, QStringList());
    }

    // A protected book leaves no plain file anywhere: its copy takes the same password.
    void protectedBookGivesProtectedCopies()
    {
        Book book;
        book.configureBackups(0);
        QVERIFY(book.dm->maintenance().SetDatabasePassword(QStringLiteral("kiwi'] [x")));
        book.dm->OpenData();
        QVERIFY(book.dm->IsConnected());
        QVERIFY(book.backupNow());
        const QString copy = book.history().constFirst();
        QCOMPARE(Connection::classifyFile(copy), DatabaseFileKind::Encrypted);
        QCOMPARE(transactionsIn(copy), -1);
        QCOMPARE(transactionsIn(copy, QStringLiteral("other")), -1);
        QCOMPARE(transactionsIn(copy, QStringLiteral("kiwi'] [x")), 5);
    }

    // Compaction in place: during it the two temporary names are beside the book, afterwards
    // neither is, and the book holds its rows under its password.
    void compactInPlace()
    {
        Book book;
        QVERIFY(book.dm->maintenance().SetDatabasePassword(QStringLiteral("kiwi")));
        book.dm->OpenData();
        // A leftover of an interrupted run may be the only copy of something: it goes to the Trash.
        QDir(IsolatedHome::trashFiles()).removeRecursively();
        {
            QFile leftover(book.path(QStringLiteral("quillary.~mdb")));
            QVERIFY(leftover.open(QIODevice::WriteOnly));
            leftover.write("left over");
        }
        QStringList seen;
        MaintenanceTestHooks::beforeStep = [&](const QString &step) {
            if (step == QLatin1String("compact-replace"))
                seen = filesIn(book.path(QString()));
        };
        const bool compacted = book.dm->maintenance().CompactInPlace();
        MaintenanceTestHooks::beforeStep = nullptr;
        QVERIFY(compacted);
        QVERIFY(seen.contains(QStringLiteral("quillary.~mdb")) && seen.contains(QStringLiteral("quillary.~mdb_")));
        QCOMPARE(filesIn(book.path(QString())), QStringList({"quillary.ini", "quillary.mdb"}));
        QCOMPARE(transactionsIn(book.databasePath(), QStringLiteral("kiwi")), 5);
        QCOMPARE(book.prompts.messages, QStringList());
        const QStringList trashed = filesIn(IsolatedHome::trashFiles());
        QCOMPARE(trashed, QStringList({"quillary.~mdb"}));
        QFile kept(QDir(IsolatedHome::trashFiles()).filePath(trashed.constFirst()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("left over"));
    }

    void failedCompactionKeepsTheBook_data()
    {
        QTest::addColumn<QString>("step");
        for (const char *step : {"compact-export", "compact-verify", "compact-keep", "compact-replace"})
            QTest::newRow(step) << step;
    }
    void failedCompactionKeepsTheBook()
    {
        QFETCH(QString, step);
        Book book;
        book.dm->CloseDataSets();
        const QByteArray before = hashOf(book.databasePath());
        book.dm->OpenData();
        bool compacted = true;
        {
            const FailingStep failing(step);
            compacted = book.dm->maintenance().CompactInPlace();
        }
        QVERIFY(!compacted);
        QCOMPARE(book.prompts.messages.size(), 1);
        QCOMPARE(hashOf(book.databasePath()), before);
        QCOMPARE(filesIn(book.path(QString())), QStringList({"quillary.ini", "quillary.mdb"}));
    }

    // A file that is not a whole book is refused before anything is moved.
    void restoreChecksTheChosenFile_data()
    {
        QTest::addColumn<QByteArray>("content"); // "copy": the book cut in half
        QTest::addColumn<QString>("note");
        QTest::newRow("empty file") << QByteArray() << "is not a Quillary database";
        QTest::newRow("text") << QByteArray("hello, world\n") << "is not a Quillary database";
        QTest::newRow("cut in half") << QByteArray("copy") << "";
        QTest::newRow("another program's database") << QByteArray("other") << "is not a Quillary database";
    }
    void restoreChecksTheChosenFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, note);
        Book book;
        const QString chosen = book.path(QStringLiteral("chosen.mdb"));
        if (content == "copy") {
            book.dm->CloseDataSets();
            QFile source(book.databasePath());
            QVERIFY(source.open(QIODevice::ReadOnly));
            const QByteArray bytes = source.readAll();
            QFile half(chosen);
            QVERIFY(half.open(QIODevice::WriteOnly));
            half.write(bytes.left(bytes.size() / 2));
        } else if (content == "other") {
            makeDatabase(chosen, {QStringLiteral("CREATE TABLE notes (id INTEGER, body TEXT(40))")});
        } else {
            QFile file(chosen);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        book.dm->CloseDataSets();
        const QByteArray before = hashOf(book.databasePath());
        QVERIFY(!book.dm->maintenance().RestoreDatabase(chosen));
        QVERIFY2(book.dm->maintenance().RestoreNote().contains(note) && !book.dm->maintenance().RestoreNote().isEmpty(),
                 qPrintable(book.dm->maintenance().RestoreNote()));
        QCOMPARE(hashOf(book.databasePath()), before);
        QCOMPARE(filesIn(book.path(QString())), QStringList({"chosen.mdb", "quillary.ini", "quillary.mdb"}));
        QCOMPARE(book.prompts.passwordPrompts, 0);
    }

    // A protected copy is opened with its password before it replaces the book; the book then
    // opens with that password. Without one the book stays.
    void restoreAsksForTheCopysPassword()
    {
        Book book;
        const QString chosen = book.path(QStringLiteral("chosen.mdb"));
        makeDatabase(chosen, budgetTables(), QStringLiteral("mango"));
        book.prompts.passwords.enqueue(QStringLiteral("wrong"));
        QVERIFY(!book.dm->maintenance().RestoreDatabase(chosen));
        QCOMPARE(book.prompts.passwordPrompts, 2);
        QCOMPARE(transactionsIn(book.databasePath()), 5);

        book.prompts.passwords.enqueue(QStringLiteral("mango"));
        QVERIFY2(book.dm->maintenance().RestoreDatabase(chosen), qPrintable(book.dm->maintenance().RestoreNote()));
        book.dm->OpenData();
        QVERIFY(book.dm->IsConnected());
        QCOMPARE(book.prompts.passwordPrompts, 3);
        QCOMPARE(transactionsIn(book.databasePath(), QStringLiteral("mango")), 0);
    }

    // A kill between the renames of an interrupted run that left no book: the next start puts the
    // latest data back instead of sending it to the Trash.
    void startPutsAMissingBookBack()
    {
        Book book;
        book.dm->CloseDataSets();
        const QString kept = book.path(QStringLiteral("quillary.~mdb"));
        QVERIFY(QFile::rename(book.databasePath(), kept));
        ScriptedPrompts prompts;
        Tdm next(prompts, book.settingsPath());
        next.maintenance().RemoveLeftovers();
        next.DataModuleCreate();
        QVERIFY(next.IsConnected());
        QCOMPARE(filesIn(book.path(QString())), QStringList({"quillary.ini", "quillary.mdb"}));
        QCOMPARE(transactionsIn(book.databasePath()), 5);
    }

    // The start after a killed backup or change of book mends the history: a listed copy that is
    // gone leaves the list, unless its whole folder is missing (a drive not plugged in); the book in
    // use is no copy.
    void startMendsTheBackupHistory()
    {
        Book book;
        book.configureBackups(0);
        QDir().mkpath(book.backupFolder());
        const QString kept = book.backup(QStringLiteral("kept.mdb"));
        const QString gone = book.backup(QStringLiteral("gone.mdb"));
        const QString unplugged = book.path(QStringLiteral("unplugged/copy.mdb"));
        QVERIFY(QFile::copy(book.databasePath(), kept));
        const QStringList listed = {kept, gone, unplugged, book.databasePath()};
        QStringList pairs;
        for (const QString &copy : listed)
            pairs << copy << book.databasePath();
        QVERIFY(book.dm->storage().writeStringList(QStringLiteral("Backup\\HistorySources"), pairs));
        QVERIFY(book.dm->storage().writeStringList(QStringLiteral("Backup\\HistoryList"), listed));
        book.dm->CloseDataSets();

        ScriptedPrompts prompts;
        Tdm next(prompts, book.settingsPath());
        next.maintenance().RemoveLeftovers();
        QStringList history;
        Storage(book.settingsPath()).readStringList(QStringLiteral("Backup\\HistoryList"), history);
        QCOMPARE(history, QStringList({kept, unplugged}));
        // The copy that stayed still rotates as one of this book's.
        next.DataModuleCreate();
        QVERIFY(next.maintenance().BackupDatabase(true));
        QVERIFY(!QFileInfo::exists(kept));
        QCOMPARE(prompts.messages, QStringList());
    }

    // What a restore killed while it copied the backup left under the second temporary name is
    // removed at the next start when it is a copy of the backup, which is still there; anything
    // else under that name may be the only copy of something and goes to the Trash.
    void startRemovesARestoresCopyOfTheBackup_data()
    {
        QTest::addColumn<int>("copied"); // bytes of the backup copied; -1: other bytes
        QTest::addColumn<bool>("backupThere");
        QTest::addColumn<bool>("trashed");
        QTest::newRow("nothing copied yet") << 0 << true << false;
        QTest::newRow("cut short") << 3000 << true << false;
        QTest::newRow("whole") << -2 << true << false;
        QTest::newRow("the backup is gone") << 3000 << false << true;
        QTest::newRow("other bytes") << -1 << true << true;
    }
    void startRemovesARestoresCopyOfTheBackup()
    {
        QFETCH(int, copied);
        QFETCH(bool, backupThere);
        QFETCH(bool, trashed);
        Book book;
        book.dm->CloseDataSets();
        QDir(QFileInfo(IsolatedHome::trashFiles()).path()).removeRecursively(); // files and their notes
        const QString backup = book.path(QStringLiteral("backup.mdb"));
        QVERIFY(QFile::copy(book.databasePath(), backup));
        QByteArray bytes;
        {
            QFile file(backup);
            QVERIFY(file.open(QIODevice::ReadOnly));
            bytes = file.readAll();
        }
        bytes = copied == -1 ? QByteArray(4096, 'x') : copied == -2 ? bytes : bytes.left(copied);
        {
            QFile copy(book.path(QStringLiteral("quillary.~mdb_")));
            QVERIFY(copy.open(QIODevice::WriteOnly));
            QCOMPARE(copy.write(bytes), qint64(bytes.size()));
        }
        QVERIFY(book.dm->storage().writeString(QStringLiteral("Backup\\RestoreSource"), backup));
        if (!backupThere)
            QVERIFY(QFile::remove(backup));

        ScriptedPrompts prompts;
        Tdm next(prompts, book.settingsPath());
        next.maintenance().RemoveLeftovers();
        QCOMPARE(filesIn(IsolatedHome::trashFiles()),
                 trashed ? QStringList({QStringLiteral("quillary.~mdb_")}) : QStringList());
        QVERIFY(!QFileInfo::exists(book.path(QStringLiteral("quillary.~mdb_"))));
        QVERIFY(!Storage(book.settingsPath()).valueStored(QStringLiteral("Backup\\RestoreSource")));
        QCOMPARE(transactionsIn(book.databasePath()), 5);
    }

    // "Save As..." onto the book itself, under any of its names, is refused and changes nothing;
    // onto another file it replaces that file and continues there.
    void saveAs_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("saved");
        QTest::newRow("the book") << "quillary.mdb" << false;
        QTest::newRow("the book, another spelling") << "./sub/../quillary.mdb" << false;
        QTest::newRow("a link to the book") << "link.mdb" << false;
        QTest::newRow("a new file") << "new.mdb" << true;
        QTest::newRow("another existing file") << "existing.mdb" << true;
    }
    void saveAs()
    {
        QFETCH(QString, target);
        QFETCH(bool, saved);
        Book book;
        QVERIFY(book.dm->maintenance().SetDatabasePassword(QStringLiteral("kiwi")));
        book.dm->OpenData();
        QDir().mkpath(book.path(QStringLiteral("sub")));
        QVERIFY(QFile::link(book.databasePath(), book.path(QStringLiteral("link.mdb"))));
        makeDatabase(book.path(QStringLiteral("existing.mdb")), budgetTables());
        const QByteArray before = hashOf(book.databasePath());
        const QString destination = book.path(target);

        book.prompts.passwords.enqueue(QStringLiteral("kiwi"));
        QCOMPARE(book.dm->maintenance().SaveDatabaseAs(destination), saved);
        QCOMPARE(hashOf(book.databasePath()), before);
        if (!saved) {
            QCOMPARE(book.prompts.messages.size(), 1);
            QVERIFY(book.prompts.messages.constFirst().contains(QStringLiteral("is the database in use")));
            return;
        }
        QCOMPARE(book.prompts.passwordPrompts, 1); // the new file is opened like any other
        QCOMPARE(book.dm->storage().readString(QStringLiteral("DB")), destination);
        QCOMPARE(book.dm->connection().fileName(), destination);
        QCOMPARE(transactionsIn(destination, QStringLiteral("kiwi")), 5);
        QCOMPARE(book.prompts.messages, QStringList());
    }

    // Set, change and remove the password: each time the book opens with the new one only; a
    // failed change keeps the old one.
    void passwordChanges()
    {
        Book book;
        const QStringList passwords = {QStringLiteral("kiwi"), QStringLiteral("man]go"), QString()};
        QString old;
        for (const QString &password : passwords) {
            QVERIFY(book.dm->maintenance().SetDatabasePassword(password));
            QCOMPARE(book.dm->DBPassword(), password);
            QCOMPARE(transactionsIn(book.databasePath(), password), 5);
            if (!password.isEmpty()) // a plain book opens whatever password is offered
                QCOMPARE(transactionsIn(book.databasePath(), old), -1);
            book.dm->OpenData();
            QVERIFY(book.dm->IsConnected());
            old = password;
        }
        QCOMPARE(Connection::classifyFile(book.databasePath()), DatabaseFileKind::Plain);

        QVERIFY(book.dm->maintenance().SetDatabasePassword(QStringLiteral("kiwi")));
        book.dm->OpenData();
        {
            const FailingStep failing(QStringLiteral("swap-in"));
            QVERIFY(!book.dm->maintenance().SetDatabasePassword(QStringLiteral("lime")));
        }
        QCOMPARE(book.dm->DBPassword(), QStringLiteral("kiwi"));
        QCOMPARE(book.prompts.messages.size(), 1);
        QCOMPARE(transactionsIn(book.databasePath(), QStringLiteral("kiwi")), 5);
        QCOMPARE(filesIn(book.path(QString())), QStringList({"quillary.ini", "quillary.mdb"}));
    }
};

int main(int argc, char *argv[])
{
    const IsolatedHome home;
    QCoreApplication app(argc, argv);
    TestMaintenance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_maintenance.moc"
