/*
 * Exercises Connection against real database files in temporary folders: what opening each kind of
 * file yields, the row counts statements report, the table and index catalogue, column changes,
 * compaction, password changes, a full disk and recovery after a commit cut short. Books are made
 * with makeDatabase and filled through fill, and holdsRows judges a file from outside by opening
 * it afresh and running an integrity check. Password changes and compaction are watched step by
 * step through the shared ConnectionTestHooks::beforeStep hook, which a test sets to inspect or
 * fail a step and cleanup clears after each test.
 */
#include "FileSizeLimit.h"
#include "TestDatabase.h"

#include "Leftovers.h"
#include "engine/ConnectionTestHooks.h"
#include "engine/DbError.h"
#include "engine/SqlFunctions.h"
#include "engine/Statement.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <csignal>
#include <utility>
#include <sys/resource.h>

class TestConnection : public QObject
{
    Q_OBJECT

private:
    static int countRows(Connection &connection, const QString &table)
    {
        // The table name is appended to the text unquoted, so it must be a plain identifier.
        Statement statement = connection.prepare(QStringLiteral("SELECT count(*) FROM ") + table);
        // Returns -1 when no row comes back, so a failed count never passes for an empty table.
        return statement.step() ? statement.value(0).toInt() : -1;
    }

    static void fill(const QString &path, const QString &password, int rows)
    {
        Connection connection;
        connection.open(path, password);
        // One BEGIN and COMMIT around the loop puts all the rows into a single transaction, which
        // commitCutShortIsRolledBack relies on to cut one commit short.
        connection.executeNative(QStringLiteral("BEGIN"));
        for (int i = 0; i < rows; ++i)
            connection.executeNative(QStringLiteral("INSERT INTO transactions (tdate, outflow, notes) VALUES (?1, ?2, ?3)"),
                                     {39448 + i % 365, 12.5, QStringLiteral("groceries at the corner shop")});
        connection.executeNative(QStringLiteral("COMMIT"));
    }

    static double sumOfOutflows(Connection &connection)
    {
        Statement statement = connection.prepare(QStringLiteral("SELECT sum(outflow) FROM transactions"));
        return statement.step() ? statement.value(0).toDouble() : -1;
    }

    // True when the file opens with the password, passes the integrity check and holds `rows` rows.
    static bool holdsRows(const QString &path, const QString &password, int rows)
    {
        // Any DbError, including a wrong password, makes the answer false instead of failing the
        // test, so callers can try the old and the new password in turn.
        try {
            Connection connection;
            connection.open(path, password);
            Statement check = connection.prepareNative(QStringLiteral("PRAGMA integrity_check"));
            return check.step() && check.value(0).toString() == QLatin1String("ok") &&
                   countRows(connection, QStringLiteral("transactions")) == rows;
        } catch (const DbError &) {
            return false;
        }
    }

    // The state a kill in the middle of a commit leaves: the book already holds the first pages of
    // the grown file (its header counts every page of it) and the journal beside it holds the pages
    // as they were before. SQLite rolls such a journal back at the next open.
    static void cutCommitShort(const QString &path, const QByteArray &before, const QByteArray &after)
    {
        // SQLite keeps the page size as a big-endian 16-bit number at byte 16 of the header; with
        // 4096-byte pages a 40960-byte file has 10 pages.
        const int pageSize = qFromBigEndian<quint16>(before.constData() + 16);
        const int pages = before.size() / pageSize;
        // The grown file must reach at least one page past the old end, so the cut book holds a
        // page the journal does not cover and its header counts more pages than the old file had.
        QVERIFY(after.size() > (pages + 1) * pageSize);
        QFile book(path);
        QVERIFY(book.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Only the old pages plus one new page are written, as if the commit stopped while writing
        // the new pages.
        book.write(after.left((pages + 1) * pageSize));
        book.close();

        // Any fixed seed works: the same value is written into the header and used to start every
        // page checksum below.
        const quint32 nonce = 0x5eed1234;
        const int sectorSize = 512;
        // The header fills one 512-byte sector, so the page records start at byte 512 as the
        // sector size field says.
        QByteArray journal(sectorSize, '\0');
        const char magic[] = {char(0xd9), char(0xd5), 0x05, char(0xf9), 0x20, char(0xa1), 0x63, char(0xd7)};
        journal.replace(0, 8, QByteArray(magic, 8));
        qToBigEndian<quint32>(quint32(pages), journal.data() + 8);  // records
        qToBigEndian<quint32>(nonce, journal.data() + 12);          // checksum seed
        qToBigEndian<quint32>(quint32(pages), journal.data() + 16); // pages before the commit
        qToBigEndian<quint32>(quint32(sectorSize), journal.data() + 20);
        qToBigEndian<quint32>(quint32(pageSize), journal.data() + 24);
        // Each record is the 1-based page number, the page as it was before, and its checksum, all
        // big-endian.
        for (int page = 0; page < pages; ++page) {
            const QByteArray data = before.mid(page * pageSize, pageSize);
            quint32 checksum = nonce;
            // The checksum adds one byte out of every 200, counting down from pageSize - 200; for
            // 4096-byte pages that is bytes 3896, 3696 and so on down to 96, 20 bytes in all.
            for (int i = pageSize - 200; i > 0; i -= 200)
                checksum += uchar(data.at(i));
            char number[4];
            qToBigEndian<quint32>(quint32(page + 1), number);
            char sum[4];
            qToBigEndian<quint32>(checksum, sum);
            journal += QByteArray(number, 4) + data + QByteArray(sum, 4);
        }
        // SQLite looks for the journal under the book's path with -journal appended and rolls it
        // back at the next open.
        QFile out(path + QStringLiteral("-journal"));
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(journal);
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        // An unreadable file gives an empty array instead of an error.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void addConversions()
    {
        // Columns shared by three data functions; a function that adds its own column first, such
        // as failingStep or operation, puts that value before these two in each row.
        QTest::addColumn<QString>("oldPassword");
        QTest::addColumn<QString>("newPassword");
    }

private Q_SLOTS:
    // Runs after every test function, so a hook holding references to a finished test's locals is
    // never called again, also after a test fails halfway.
    void cleanup() { ConnectionTestHooks::beforeStep = nullptr; }

    // A statement kept prepared between runs: its values never carry over, a run from inside the
    // notice of another gets one of its own, and a table made anew or a new handle is followed.
    void keptStatementsRunAgainSafely()
    {
        QTemporaryDir dir;
        Connection::createDatabase(dir.filePath(QStringLiteral("kept.db")));
        Connection connection;
        connection.open(dir.filePath(QStringLiteral("kept.db")));
        connection.executeNative(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT)"));
        const QString insert = QStringLiteral("INSERT INTO t (a, b) VALUES (?1, ?2)");
        connection.executeNative(insert, {1, QStringLiteral("one")});
        connection.executeNative(insert, {2}); // ?2 unbound: NULL, not "one"
        bool again = true;
        // The first notice runs one more insert from inside the outer one; std::exchange lets only
        // that first notice do so, since the inner insert raises the notice again and would
        // otherwise repeat without end.
        const QMetaObject::Connection nested = connect(&connection, &Connection::executeComplete, this, [&] {
            if (std::exchange(again, false))
                connection.executeNative(insert, {3, QStringLiteral("inner")});
        });
        connection.executeNative(insert, {4, QStringLiteral("outer")});
        disconnect(nested);
        const auto rows = [&connection] {
            QStringList all;
            Statement read = connection.prepareNative(QStringLiteral("SELECT a, b FROM t ORDER BY a"));
            while (read.step())
                all << read.value(0).toString() + QLatin1Char('=') + read.value(1).toString();
            return all;
        };
        // Row 3 from the inner run and row 4 from the outer run both land with their own values,
        // so the nested run did not reuse the outer run's bindings.
        QCOMPARE(rows(), QStringList({"1=one", "2=", "3=inner", "4=outer"}));
        connection.executeNative(QStringLiteral("DROP TABLE t"));
        // The new table puts column x first, so a statement still prepared for the old layout
        // would write a and b into the wrong columns.
        connection.executeNative(QStringLiteral("CREATE TABLE t (x TEXT, a INTEGER, b TEXT)"));
        connection.executeNative(insert, {5, QStringLiteral("new table")});
        QCOMPARE(rows(), QStringList({"5=new table"}));
        // Opening the same file again gives a new handle, on which the kept insert must be
        // prepared anew.
        connection.open(dir.filePath(QStringLiteral("kept.db")));
        connection.executeNative(insert, {6, QStringLiteral("new handle")});
        QCOMPARE(rows(), QStringList({"5=new table", "6=new handle"}));
    }

    void openOutcomes_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("password");
        // -1 means the file must open; any other value is the DbError reason the open must throw.
        QTest::addColumn<int>("reason"); // -1: opens

        QTest::newRow("plain, no password") << "plain" << "" << -1;
        QTest::newRow("plain, a password given anyway") << "plain" << "x" << -1;
        QTest::newRow("encrypted, right password") << "encrypted" << "s3cret" << -1;
        QTest::newRow("encrypted, wrong password") << "encrypted" << "wrong" << int(DbError::Reason::PasswordRequired);
        QTest::newRow("encrypted, no password") << "encrypted" << "" << int(DbError::Reason::PasswordRequired);
        QTest::newRow("empty file is a new database") << "empty" << "" << -1;
        QTest::newRow("text file") << "text" << "" << int(DbError::Reason::NotADatabase);
        // 8192 zero bytes with a password given must still be NotADatabase, not a password error.
        QTest::newRow("zeros, a multiple of 1024") << "zeros"
                                                   << "x" << int(DbError::Reason::NotADatabase);
        // The truncated book is half the size of a 300-row book, which must be reported as Damaged
        // instead of opening.
        QTest::newRow("truncated file") << "truncated" << "" << int(DbError::Reason::Damaged);
        QTest::newRow("Jet/Access file") << "jet" << "" << int(DbError::Reason::JetDatabase);
        QTest::newRow("a folder") << "folder" << "" << int(DbError::Reason::NotADatabase);
        QTest::newRow("missing file") << "missing" << "" << int(DbError::Reason::NotFound);
    }

    void openOutcomes()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, password);
        QFETCH(int, reason);
        TestFolder folder;
        QString path = folder.path(fixture + ".mdb");
        if (fixture == "plain" || fixture == "truncated") {
            makeDatabase(path, budgetTables());
            // Both the plain and the truncated fixtures get 300 rows, so halving the file cuts
            // into pages that hold data.
            fill(path, {}, 300);
            if (fixture == "truncated") {
                QFile file(path);
                QVERIFY(file.open(QIODevice::ReadWrite));
                QVERIFY(file.resize(file.size() / 2));
            }
        } else if (fixture == "encrypted") {
            makeDatabase(path, budgetTables(), QStringLiteral("s3cret"));
        } else if (fixture == "empty") {
            Connection::createDatabase(path);
        } else if (fixture == "zeros") {
            folder.writeFile(fixture + ".mdb", QByteArray(8192, '\0'));
        } else if (fixture == "text") {
            folder.writeFile(fixture + ".mdb", "This is a shopping list, not a database.\n");
        } else if (fixture == "jet") {
            // A 20-byte header naming a Jet database, padded with 4076 zeros to 4096 bytes.
            folder.writeFile(fixture + ".mdb", QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(4076, '\0'));
        } else if (fixture == "folder") {
            QVERIFY(QDir().mkpath(path));
        }

        Connection connection;
        // Either the open succeeds and the row expects that, or it throws with the expected
        // reason; a failed open must leave the connection closed and give a non-empty message.
        try {
            connection.open(path, password);
            QCOMPARE(reason, -1);
            QVERIFY(connection.isOpen());
        } catch (const DbError &error) {
            QVERIFY2(reason != -1, qPrintable(error.message()));
            QCOMPARE(int(error.reason()), reason);
            // isPasswordError must be true for PasswordRequired and for no other reason.
            QCOMPARE(error.isPasswordError(), reason == int(DbError::Reason::PasswordRequired));
            QVERIFY(!error.message().isEmpty());
            QVERIFY(!connection.isOpen());
        }
    }

    void lockedByAnotherProgram()
    {
        TestFolder folder;
        const QString path = folder.path("locked.mdb");
        makeDatabase(path, budgetTables());
        Connection holder;
        // Exclusive mode makes any other open of the same file fail while holder stays open.
        holder.open(path, {}, Connection::ShareMode::Exclusive);
        Connection second;
        try {
            second.open(path);
            QFAIL("opened a file another connection holds exclusively");
        } catch (const DbError &error) {
            // The reason must be Locked, not a password or damage error.
            QCOMPARE(error.reason(), DbError::Reason::Locked);
        }
    }

    void executeReportsAffectedRows()
    {
        TestFolder folder;
        const QString path = folder.path("rows.mdb");
        makeDatabase(path, budgetTables());
        Connection connection;
        connection.open(path);
        QSignalSpy spy(&connection, &Connection::executeComplete);
        QCOMPARE(connection.execute("INSERT INTO transactions (tdate, outflow) VALUES (#2009-03-01#, 5)"), 1);
        QCOMPARE(connection.execute("INSERT INTO transactions (tdate, outflow) VALUES (#2009-03-02#, 7)"), 1);
        QCOMPARE(connection.execute("UPDATE transactions SET catid=3 WHERE tdate >= #2009-03-01#"), 2);
        QCOMPARE(connection.execute("DELETE FROM transactions WHERE tid=999"), 0);
        QCOMPARE(connection.execute("CREATE INDEX typeid ON transactions (typeid)"), 0);
        // executeComplete fires once per execute, five in all, with the affected row count as its
        // first argument: the UPDATE (third) reports 2 and CREATE INDEX (fifth) reports 0.
        QCOMPARE(spy.count(), 5);
        QCOMPARE(spy.at(2).at(0).toInt(), 2);
        QCOMPARE(spy.at(4).at(0).toInt(), 0);
        // The date literal became the day count.
        Statement statement = connection.prepare("SELECT tdate FROM transactions WHERE tid=1");
        QVERIFY(statement.step());
        // tid 1 is the first insert, dated #2009-03-01#, read back as a double.
        QCOMPARE(statement.value(0).toDouble(), 39873.0);
    }

    void badStatementsAreRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("reason");
        QTest::newRow("too long for its column")
            << "UPDATE transactions SET notes='" + QString(52, 'x') + "'" << int(DbError::Reason::ValueTooLong);
        QTest::newRow("not a statement of the program") << "PRAGMA writable_schema=1" << int(DbError::Reason::Syntax);
        QTest::newRow("two statements") << "DELETE FROM transactions; DROP TABLE categories" << int(DbError::Reason::Syntax);
        // A table that does not exist is also reported as Syntax, not as a separate reason.
        QTest::newRow("unknown table") << "DELETE FROM nothing" << int(DbError::Reason::Syntax);
    }

    void badStatementsAreRefused()
    {
        QFETCH(QString, sql);
        QFETCH(int, reason);
        TestFolder folder;
        const QString path = folder.path("bad.mdb");
        makeDatabase(path, budgetTables());
        Connection connection;
        connection.open(path);
        connection.execute("INSERT INTO transactions (notes) VALUES ('kept')");
        try {
            connection.execute(sql);
            QFAIL("the statement was accepted");
        } catch (const DbError &error) {
            QCOMPARE(int(error.reason()), reason);
            QVERIFY(!error.message().isEmpty());
        }
        // After the refusal the one row is still there and both tables exist, so neither half of
        // the two-statement text ran.
        QCOMPARE(countRows(connection, "transactions"), 1);
        QCOMPARE(connection.tableNames().size(), 2);
    }

    void catalogueReportsWhatTheStatementsCreated()
    {
        TestFolder folder;
        const QString path = folder.path("catalogue.mdb");
        makeDatabase(path, budgetTables());
        Connection connection;
        connection.open(path);
        QCOMPARE(connection.tableNames(), QStringList({"categories", "transactions"}));
        const QVector<ColumnInfo> columns = connection.columns("transactions");
        // Eight columns; the checks below pick out one column of each type, and notes at index 7
        // holds 51 characters.
        QCOMPARE(columns.size(), 8);
        QCOMPARE(columns[0].name, QString("tid"));
        QCOMPARE(columns[0].type, ColumnType::AutoIncrement);
        QCOMPARE(columns[1].type, ColumnType::DateTime);
        QCOMPARE(columns[2].type, ColumnType::Double);
        QCOMPARE(columns[4].type, ColumnType::Integer);
        QCOMPARE(columns[5].type, ColumnType::SmallInt);
        QCOMPARE(columns[7].type, ColumnType::Text);
        QCOMPARE(columns[7].size, 51);
        const QVector<IndexInfo> indexes = connection.indexes("transactions");
        // Three indexes in the order they were created: the primary key on tid, then tdate, then
        // catid.
        QCOMPARE(indexes.size(), 3);
        QCOMPARE(indexes[0].name, QString("PrimaryKey"));
        QCOMPARE(indexes[0].columns, QStringList("tid"));
        QCOMPARE(indexes[1].name, QString("tdate"));
        QCOMPARE(indexes[2].name, QString("catid"));
        QCOMPARE(indexes[2].columns, QStringList("catid"));
        // Index names are per table, as in the program's statements.
        connection.execute("CREATE INDEX catid ON categories (typeid)");
        connection.execute("DROP INDEX catid ON transactions");
        // The new catid index on categories is listed last there, and dropping catid on
        // transactions leaves categories' index of the same name in place.
        QCOMPARE(connection.indexes("categories").last().columns, QStringList("typeid"));
        QCOMPARE(connection.indexes("transactions").size(), 2);
    }

    void alterColumnKeepsRowsKeysAndIndexes()
    {
        TestFolder folder;
        const QString path = folder.path("alter.mdb");
        makeDatabase(path, {QStringLiteral("CREATE TABLE transactions (tid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY "
                                           "(tid),tdate DATETIME,notes TEXT(50))"),
                            QStringLiteral("CREATE INDEX tdate ON transactions (tdate)")});
        Connection connection;
        connection.open(path);
        for (int i = 0; i < 5; ++i)
            connection.execute(QStringLiteral("INSERT INTO transactions (tdate, notes) VALUES (%1, 'row %1')").arg(i));
        connection.execute("DELETE FROM transactions WHERE tid=5"); // the counter must not reuse 5
        connection.execute("ALTER TABLE transactions ALTER COLUMN notes TEXT(51)");

        // notes is the third column here, after tid and tdate.
        QCOMPARE(connection.columns("transactions")[2].size, 51);
        QCOMPARE(connection.columns("transactions")[0].type, ColumnType::AutoIncrement);
        QCOMPARE(connection.indexes("transactions").size(), 2);
        QCOMPARE(countRows(connection, "transactions"), 4);
        // 51 characters fit exactly into the widened column.
        connection.execute("INSERT INTO transactions (notes) VALUES ('" + QString(51, 'y') + "')");
        // The counter continues at 6 after the change, so rebuilding the column did not reuse the
        // deleted key 5.
        QCOMPARE(connection.lastInsertId(), 6);
        Statement statement = connection.prepare("SELECT notes FROM transactions WHERE tid=3");
        QVERIFY(statement.step());
        QCOMPARE(statement.value(0).toString(), QString("row 2"));
        // Shrinking below a stored value fails whole and leaves the table as it was.
        QVERIFY_THROWS_EXCEPTION(DbError, connection.execute("ALTER TABLE transactions ALTER COLUMN notes TEXT(10)"));
        QCOMPARE(connection.columns("transactions")[2].size, 51);
        // Five rows: the four from before plus the 51-character one, which is why TEXT(10) had to
        // fail.
        QCOMPARE(countRows(connection, "transactions"), 5);
    }

    void compactCopyKeepsPasswordAndShrinks()
    {
        TestFolder folder;
        const QString path = folder.path("big.mdb");
        // The password mixes a closing bracket with single and double quotes, so the password must
        // survive any quoting inside statements.
        const QString password = QStringLiteral("pa]ss'wo\"rd");
        makeDatabase(path, budgetTables(), password);
        // 3000 rows cut down to 100 leave mostly free pages, so a compacted copy must come out
        // under a quarter of the book's size.
        fill(path, password, 3000);
        {
            Connection connection;
            connection.open(path, password);
            connection.execute("DELETE FROM transactions WHERE tid > 100");
        }
        const QString copy = folder.path("copy.mdb");
        Connection::compactCopy(path, password, copy);
        QVERIFY(QFileInfo(copy).size() < QFileInfo(path).size() / 4);
        // The copy is encrypted like the book and opens with the same password.
        QCOMPARE(Connection::classifyFile(copy), DatabaseFileKind::Encrypted);
        Connection reopened;
        reopened.open(copy, password);
        QCOMPARE(countRows(reopened, "transactions"), 100);
        QCOMPARE(reopened.indexes("transactions").size(), 3);
        // The destination is never overwritten, and a failed copy leaves nothing behind.
        QVERIFY_THROWS_EXCEPTION(DbError, Connection::compactCopy(path, password, copy));
        QVERIFY_THROWS_EXCEPTION(DbError, Connection::compactCopy(path, "wrong", folder.path("none.mdb")));
        QVERIFY(!QFileInfo::exists(folder.path("none.mdb")));
    }

    void passwordRoundTrips()
    {
        TestFolder folder;
        const QString path = folder.path("secret.mdb");
        makeDatabase(path, budgetTables());
        fill(path, {}, 10);
        const QString first = QStringLiteral("a]b'c\"d");
        const QString second = QStringLiteral("zwei ] Wörter");

        Connection::changePassword(path, {}, first); // plain -> encrypted
        QCOMPARE(Connection::classifyFile(path), DatabaseFileKind::Encrypted);
        Connection::changePassword(path, first, second); // encrypted -> encrypted
        // After the second change the first password no longer opens the book.
        QVERIFY_THROWS_EXCEPTION(DbError, Connection::changePassword(path, first, {}));
        Connection::changePassword(path, second, {}); // encrypted -> plain
        QCOMPARE(Connection::classifyFile(path), DatabaseFileKind::Plain);
        Connection connection;
        connection.open(path);
        QCOMPARE(countRows(connection, "transactions"), 10);
        connection.close();
        // The three changes and the reopen leave no file beside the book.
        QCOMPARE(folder.entries(), QStringList("secret.mdb"));
    }

    void passwordChangeReplacesTheBookInOneStep_data()
    {
        addConversions();
        QTest::newRow("none to some") << ""
                                      << "n3w]pw";
        QTest::newRow("some to other") << "old'pw"
                                       << "n3w]pw";
        QTest::newRow("some to none") << "old'pw"
                                      << "";
    }

    // Whenever the change could be cut short, the book's path holds the whole book with the old or
    // the new password, and every other file beside it is one the start-up cleanup removes.
    void passwordChangeReplacesTheBookInOneStep()
    {
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        TestFolder folder;
        const QString path = folder.path("book.mdb");
        makeDatabase(path, budgetTables(), oldPassword);
        fill(path, oldPassword, 30);
        // Owner-only access on the book is checked on the replaced file at the end.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));

        QStringList steps;
        // Runs before each named step of the change: the book's path must exist, hold all 30 rows
        // under either password except during the export, and every other file in the folder must
        // be one Leftovers::isBookLeftover recognises.
        ConnectionTestHooks::beforeStep = [&](const QString &step) {
            steps << step;
            QVERIFY2(QFileInfo::exists(path), qPrintable(step));
            // During the export the change holds the book locked.
            if (step != QLatin1String("export"))
                QVERIFY2(holdsRows(path, oldPassword, 30) || holdsRows(path, newPassword, 30), qPrintable(step));
            for (const QString &name : folder.entries())
                QVERIFY2(name == QLatin1String("book.mdb") || Leftovers::isBookLeftover(name, "book.mdb"),
                         qPrintable(step + ": " + name));
        };
        Connection::changePassword(path, oldPassword, newPassword);
        ConnectionTestHooks::beforeStep = nullptr;

        // Each change runs the same six steps in this order, whatever the passwords.
        QCOMPARE(steps, QStringList({"export", "verify", "link-old", "swap-in", "reopen", "remove-old"}));
        QVERIFY(holdsRows(path, newPassword, 30));
        QCOMPARE(Connection::classifyFile(path),
                 newPassword.isEmpty() ? DatabaseFileKind::Plain : DatabaseFileKind::Encrypted);
        if (!oldPassword.isEmpty() && !newPassword.isEmpty())
            QVERIFY(!holdsRows(path, oldPassword, 30));
        // The new file is not readable by more people than the book was.
        QCOMPARE(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        // The old book and every other file from the change are gone.
        QCOMPARE(folder.entries(), QStringList("book.mdb"));
    }

    void passwordChangeKeepsALinkedBookLinked()
    {
        TestFolder folder;
        QVERIFY(QDir().mkpath(folder.path("books")));
        const QString target = folder.path("books/real.mdb");
        makeDatabase(target, budgetTables());
        fill(target, {}, 5);
        const QString link = folder.path("book.mdb");
        QVERIFY(QFile::link(target, link));
        // The change goes through the link: the link stays a link, the file it points to becomes
        // encrypted, and nothing else is left in the books folder.
        Connection::changePassword(link, {}, QStringLiteral("pw"));
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(Connection::classifyFile(target), DatabaseFileKind::Encrypted);
        QVERIFY(holdsRows(link, QStringLiteral("pw"), 5));
        QCOMPARE(QDir(folder.path("books")).entryList(QDir::Files | QDir::Hidden), QStringList("real.mdb"));
    }

    void failedPasswordChangeKeepsTheOldPassword_data()
    {
        QTest::addColumn<QString>("failingStep");
        addConversions();
        // Five steps by three conversions give fifteen rows; remove-old is not among the failing
        // steps.
        for (const char *step : {"export", "verify", "link-old", "swap-in", "reopen"}) {
            QTest::addRow("%s, none to some", step) << step << ""
                                                    << "new";
            QTest::addRow("%s, some to other", step) << step << "old"
                                                     << "new";
            QTest::addRow("%s, some to none", step) << step << "old"
                                                    << "";
        }
    }

    void failedPasswordChangeKeepsTheOldPassword()
    {
        QFETCH(QString, failingStep);
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        TestFolder folder;
        const QString path = folder.path("whole.mdb");
        makeDatabase(path, budgetTables(), oldPassword);
        fill(path, oldPassword, 20);
        const DatabaseFileKind kind = Connection::classifyFile(path);
        Connection connection;
        connection.open(path, oldPassword, Connection::ShareMode::Exclusive);
        // Throws at the chosen step to stand for a failure there.
        ConnectionTestHooks::beforeStep = [&](const QString &step) {
            if (step == failingStep)
                throw DbError(QStringLiteral("simulated failure"));
        };
        try {
            // The change is started as a statement on the open exclusive connection, with the new
            // password first and the old second.
            connection.execute(QStringLiteral("ALTER DATABASE PASSWORD [%1] [%2]").arg(newPassword, oldPassword));
            QFAIL("the change reported success");
        } catch (const DbError &error) {
            QVERIFY2(error.message().contains("simulated failure"), qPrintable(error.message()));
        }
        ConnectionTestHooks::beforeStep = nullptr;
        // Still connected to the book as it was.
        QVERIFY(connection.isOpen());
        QCOMPARE(countRows(connection, "transactions"), 20);
        connection.close();
        // The file keeps its old kind and old password, and no file from the failed change is left
        // in the folder.
        QCOMPARE(Connection::classifyFile(path), kind);
        QVERIFY(holdsRows(path, oldPassword, 20));
        QCOMPARE(folder.entries(), QStringList("whole.mdb"));
    }

    void fullDiskIsReportedAndLosesNothing_data()
    {
        QTest::addColumn<QString>("operation");
        addConversions();
        QTest::newRow("password none to some") << "password"
                                               << ""
                                               << "new";
        QTest::newRow("password some to other") << "password"
                                                << "old"
                                                << "new";
        QTest::newRow("password some to none") << "password"
                                               << "old"
                                               << "";
        QTest::newRow("compaction, plain") << "compaction"
                                           << ""
                                           << "";
        QTest::newRow("compaction, protected") << "compaction"
                                               << "old"
                                               << "old";
        QTest::newRow("appends") << "append"
                                 << ""
                                 << "";
    }

    void fullDiskIsReportedAndLosesNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, oldPassword);
        QFETCH(QString, newPassword);
        TestFolder folder;
        const QString path = folder.path("full.mdb");
        makeDatabase(path, budgetTables(), oldPassword);
        fill(path, oldPassword, 400);
        const qint64 size = QFileInfo(path).size();
        try {
            // The process may write no file larger than half the book; the limit lives only inside
            // the try block, so the checks after it run without it.
            const FileSizeLimit nearlyFull(rlim_t(size / 2));
            QVERIFY(nearlyFull.isActive());
            // Each operation has to write more than the limit allows: a password change or
            // compaction writes a full copy, the appends grow the book by 4000 rows inside one
            // open transaction.
            if (operation == QLatin1String("password")) {
                Connection::changePassword(path, oldPassword, newPassword);
            } else if (operation == QLatin1String("compaction")) {
                Connection::compactCopy(path, oldPassword, folder.path("copy.mdb"));
            } else {
                Connection connection;
                connection.open(path, oldPassword);
                connection.executeNative(QStringLiteral("BEGIN"));
                for (int i = 0; i < 4000; ++i)
                    connection.execute(
                        QStringLiteral("INSERT INTO transactions (tdate, notes) VALUES (40000, 'row %1')").arg(i));
            }
            QFAIL("the operation reported success");
        } catch (const DbError &error) {
            // The failure must be reported as DiskFull with a message starting with that text, not
            // as a generic write error.
            QCOMPARE(error.reason(), DbError::Reason::DiskFull);
            QVERIFY2(error.message().startsWith("The disk is full"), qPrintable(error.message()));
        }
        QVERIFY(holdsRows(path, oldPassword, 400));
        // The book keeps its size, all 400 rows and its password, and no partial copy or journal
        // is left beside it.
        QCOMPARE(QFileInfo(path).size(), size);
        QCOMPARE(folder.entries(), QStringList("full.mdb"));
    }

    void commitCutShortIsRolledBack()
    {
        TestFolder folder;
        const QString path = folder.path("cut.mdb");
        makeDatabase(path, budgetTables());
        // The 200-row state is saved, then 600 more rows make the book hold 800 before the commit
        // is cut short.
        fill(path, {}, 200);
        const QByteArray before = contents(path);
        fill(path, {}, 600);
        cutCommitShort(path, before, contents(path));
        try {
            Connection connection;
            connection.open(path);
            QCOMPARE(countRows(connection, "transactions"), 200);
            // Only the rows from before the cut commit remain: 200 rows of 12.5 sum to 2500.
            QCOMPARE(sumOfOutflows(connection), 200 * 12.5);
        } catch (const DbError &error) {
            QFAIL(qPrintable(error.message()));
        }
        QVERIFY(holdsRows(path, {}, 200));
        // The rollback at open removes the journal as well.
        QVERIFY(!QFileInfo::exists(path + "-journal"));
    }

    void alterColumnKeepsTheCounter_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<bool>("emptied");
        // 0 means the table has no counter, so no insert is checked.
        QTest::addColumn<int>("nextId"); // 0: the table has no counter
        // Before its first AUTOINCREMENT table a file has no sqlite_sequence.
        QTest::newRow("no counter in the file") << "CREATE TABLE notes (id INTEGER, notes TEXT(10))" << false << 0;
        QTest::newRow("counter of an emptied table")
            << "CREATE TABLE notes (id COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (id), notes TEXT(10))" << true << 4;
    }

    void alterColumnKeepsTheCounter()
    {
        QFETCH(QString, table);
        QFETCH(bool, emptied);
        QFETCH(int, nextId);
        TestFolder folder;
        const QString path = folder.path("alter.mdb");
        makeDatabase(path, {table});
        Connection connection;
        connection.open(path);
        for (int i = 1; i <= 3; ++i)
            connection.execute(QStringLiteral("INSERT INTO notes (id, notes) VALUES (%1, 'n%1')").arg(i));
        if (emptied)
            connection.execute("DELETE FROM notes");
        // Widening the notes column must keep all rows and, where there is one, the counter.
        connection.execute("ALTER TABLE notes ALTER COLUMN notes TEXT(20)");
        QCOMPARE(connection.columns("notes")[1].size, 20);
        QCOMPARE(countRows(connection, "notes"), emptied ? 0 : 3);
        if (nextId > 0) {
            connection.execute("INSERT INTO notes (notes) VALUES ('next')");
            QCOMPARE(connection.lastInsertId(), nextId);
        }
    }

    void sqlFunctions()
    {
        TestFolder folder;
        const QString path = folder.path("functions.mdb");
        makeDatabase(path, budgetTables());
        Connection connection;
        connection.open(path);
        connection.execute("INSERT INTO transactions (tdate, catid, inflow, outflow) VALUES (#2008-01-15#, 1, 0, 10)");
        connection.execute("INSERT INTO transactions (tdate, catid, inflow, outflow) VALUES (#2008-02-01#, 1, 5, 0)");
        Statement statement = connection.prepare(
            "SELECT year(tdate)*12+month(tdate)-1 as ym, sum(inflow-outflow) AS amount, last(catid) as c FROM "
            "transactions group by year(tdate)*12+month(tdate)-1 order by ym");
        QVERIFY(statement.step());
        // year*12 + month - 1 gives 2008*12 + 0 = 24096 for January; its sum of inflow - outflow
        // is 0 - 10 = -10.
        QCOMPARE(statement.value(0).toInt(), 24096);
        QCOMPARE(statement.value(1).toDouble(), -10.0);
        QCOMPARE(statement.value(2).toInt(), 1);
        QVERIFY(statement.step());
        // February 2008 is the next group, 24097.
        QCOMPARE(statement.value(0).toInt(), 24097);
        // SQLite refuses to replace a function while a statement runs; that refusal is an error.
        QVERIFY_THROWS_EXCEPTION(DbError, SqlFunctions::registerAll(connection.handle()));
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
