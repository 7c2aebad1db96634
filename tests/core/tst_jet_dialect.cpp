/*
 * Tests JetDialect, which turns Jet SQL into SQLite SQL. Each data-driven slot pairs a `_data`
 * function that fills a QTest table with a slot that fetches one row at a time. That slot compares
 * JetDialect's output, or the Syntax DbError it throws, with the expected text. The statements in
 * ApplicationSchema and ApplicationQueries feed several of these tables and a final slot that runs
 * the translated schema in an in-memory SQLite database. The helpers in the anonymous namespace
 * wrap the SQLite C API with unique_ptr deleters, so handles are released even when a failed
 * QCOMPARE returns early.
 */
#include "engine/DbError.h"
#include "engine/JetDialect.h"

#include <QtTest>

#include <sqlcipher/sqlite3.h>

#include <memory>

using JetDialect::Translation;

namespace {

// The program's own statements, as the schema synchroniser and the data module write them.
const QStringList ApplicationSchema = {
    "CREATE TABLE categories (catid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (catid),name TEXT(31),typeid "
    "TINYINT,color TEXT(15),backcolor TEXT(15))",
    "CREATE TABLE schedule (atid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (atid),tnext DATETIME,tend "
    "DATETIME,stype TINYINT,inflow MONEY,outflow MONEY,catid INTEGER,typeid TINYINT,notes TEXT(50),hold "
    "TINYINT)",
    "CREATE TABLE transactions (tid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (tid),tdate DATETIME,inflow "
    "MONEY,outflow MONEY,catid INTEGER,typeid TINYINT,atid INTEGER,notes TEXT(51))",
    "CREATE INDEX tdate ON transactions (tdate)",
    "CREATE INDEX catid ON transactions (catid)",
    "CREATE INDEX typeid ON transactions (typeid)",
    "CREATE INDEX atid ON transactions (atid)",
};

// Every one of these queries must come back from translation unchanged (passesQueriesThrough) and
// must also prepare in SQLite once year, month and last are registered. Queries containing "tdate
// <" must additionally prepare with the tdate index hint added.
const QStringList ApplicationQueries = {
    "select a.catid, last(a.ctypeid) as ctypeid, last(a.name) as name, sum(a.tcount) as tcount, "
    "sum(a.inflow) as "
    "inflow, sum(a.outflow) as outflow from (\r\nSELECT t.catid, last(c.typeid) as ctypeid, last(c.name) as "
    "name, "
    "sum(1) as tcount, sum(t.inflow) AS inflow, sum(t.outflow) as outflow FROM transactions t left join "
    "categories "
    "c on c.catid=t.catid where t.tdate >= :from_date and t.tdate < :to_date group by t.catid\r\nunion "
    "all\r\nselect catid, typeid as ctypeid, name, 0 as tcount, 0.0 as inflow, 0.0 as outflow from "
    "categories\r\n) "
    "as a\r\ngroup by a.catid",
    "select t.*, c.name from transactions t left join categories c on c.catid=t.catid where tdate >= "
    ":from_date "
    "and tdate < :to_date\r\norder by tdate",
    "select * from transactions where catid= :catid and tdate >= :from_date and tdate < :to_date\r\norder by "
    "tdate",
    "select s.*, c.name from schedule s left join categories c on c.catid=s.catid",
    "SELECT count(*) as count1 from transactions where catid=7",
    "DELETE FROM categories where catid=7",
    "UPDATE transactions SET catid=4 where tid=12",
    "DELETE FROM transactions where tid=12",
    "DELETE FROM schedule where atid=3",
    "SELECT typeid, sum(inflow) as inflow, sum(outflow) as outflow FROM transactions where tdate >= "
    ":from_date and "
    "tdate < :to_date group by typeid",
    "SELECT sum(coalesce(inflow,0)-coalesce(outflow,0)) AS amount FROM transactions where tdate < :to_date",
    "SELECT sum(coalesce(inflow,0)-coalesce(outflow,0)) as amount FROM transactions where tdate < :from_date",
    "SELECT year(tdate)*12+month(tdate)-1 as ym, sum(coalesce(inflow,0)-coalesce(outflow,0)) AS amount FROM "
    "transactions where catid= :catid and tdate >= :from_date and tdate < :to_date group by "
    "year(tdate)*12+month(tdate)-1",
    "SELECT year(tdate)*12+month(tdate)-1 as ym, sum(inflow) AS inflow, sum(outflow) as outflow FROM "
    "transactions "
    "where tdate >= :from_date and tdate < :to_date group by year(tdate)*12+month(tdate)-1",
};

// The SQLite column clause of a text column, as the connection relies on it.
QString textColumn(const QString &name, int size)
{
    // Builds the clause the translator must write for a TEXT(n) column: the declared type kept as
    // it is, plus a named CHECK on the length. For example, textColumn("notes", 50) gives notes
    // TEXT(50) CONSTRAINT "notes_max_50" CHECK (length(notes) <= 50). The name is not quoted, so
    // this helper only fits plain names; the quoted-names row writes its expectation out by hand.
    return QStringLiteral("%1 TEXT(%2) CONSTRAINT \"%1_max_%2\" CHECK (length(%1) <= %2)")
        .arg(name)
        .arg(size);
}

// Deleter that lets unique_ptr close the connection when the slot returns, including the early
// return of a failed QCOMPARE.
struct DatabaseCloser
{
    void operator()(sqlite3 *db) const noexcept { sqlite3_close(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

// Deleter for prepared statements; sqlite3_close reports the connection busy while statements are
// left unfinalized, so each one must be finalized.
struct StatementFinalizer
{
    void operator()(sqlite3_stmt *statement) const noexcept { sqlite3_finalize(statement); }
};
using PreparedStatement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Runs native SQL; the error text, empty on success.
QString exec(sqlite3 *db, const QString &sql)
{
    char *message = nullptr;
    // sqlite3_exec runs every statement in the text in turn. Any message it returns is allocated
    // by SQLite and must be released with sqlite3_free, which accepts a null pointer.
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    // The text "failed" covers an error that comes without a message, so a failure can never
    // compare equal to the empty success value.
    const QString error = rc == SQLITE_OK ? QString() : QString::fromUtf8(message ? message : "failed");
    sqlite3_free(message);
    return error;
}

PreparedStatement prepare(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *statement = nullptr;
    // The return code is ignored: when preparing fails, SQLite leaves the statement null, so
    // callers test the returned pointer as a bool and read the reason from sqlite3_errmsg. The
    // value -1 makes SQLite read up to the terminating NUL.
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr);
    return PreparedStatement(statement);
}

// Collects column index of every result row as text. The result is empty when preparing fails, and
// collection stops at the first step that is not a row, whether it is done or an error.
QStringList column(sqlite3 *db, const QString &sql, int index)
{
    QStringList values;
    const PreparedStatement statement = prepare(db, sql);
    while (statement && sqlite3_step(statement.get()) == SQLITE_ROW)
        values << QString::fromUtf8(
            reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), index)));
    return values;
}

QString translated(const QString &jetSql)
{
    // Only plain statements carry SQL. The other kinds yield a marker that no expected SQL equals,
    // so a wrong kind fails the comparison with a readable value instead of an empty one.
    const Translation translation = JetDialect::translate(jetSql);
    if (translation.kind != Translation::Kind::Statement)
        return QStringLiteral("<not a plain statement>");
    return translation.sql;
}

// Stand-ins for the functions the connection registers, so that queries using them prepare.
void nullResult(sqlite3_context *context, int, sqlite3_value **)
{
    // Scalar result for year and month: always NULL. Here the queries are only prepared, never
    // stepped, so no value is read.
    sqlite3_result_null(context);
}
// Together with nullFinal this makes last an aggregate: each step does nothing, and the final
// result is NULL.
void ignoreStep(sqlite3_context *, int, sqlite3_value **) {}
void nullFinal(sqlite3_context *context)
{
    sqlite3_result_null(context);
}

} // namespace

// QtTest runs each private slot as a test function. A slot X_data fills a table, and X then runs
// once for each of its rows.
class TestJetDialect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void passesQueriesThrough_data();
    void passesQueriesThrough();
    void translatesDataDefinition_data();
    void translatesDataDefinition();
    void altersColumnsByRebuild_data();
    void altersColumnsByRebuild();
    void refusesStatements_data();
    void refusesStatements();
    void readsPasswordChanges_data();
    void readsPasswordChanges();
    void passwordErrorsDoNotShowThePassword_data();
    void passwordErrorsDoNotShowThePassword();
    void convertsDates_data();
    void convertsDates();
    void readsDeclaredTextSize_data();
    void readsDeclaredTextSize();
    void mapsIndexNames();
    void addsIndexHints_data();
    void addsIndexHints();
    void sqliteAcceptsTheTranslation();
};

// Rows in which the Jet text and the expected text differ only where the dialect must act: date
// literals, trailing line breaks and semicolons, and blanks.
void TestJetDialect::passesQueriesThrough_data()
{
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QString>("sqlite");

    // Row names are the first 60 characters of each query; the expected output is the query
    // itself, byte for byte.
    for (const QString &query : ApplicationQueries)
        QTest::newRow(qPrintable(query.left(60))) << query << query;
    // The layout queries end with a line break.
    QTest::newRow("trailing line break") << ApplicationQueries.last() + "\r\n" << ApplicationQueries.last();

    // #2009-03-01# becomes the day count 39873, counted from 1899-12-30 as day 0 (see
    // convertsDates).
    QTest::newRow("next date of a schedule")
        << "UPDATE schedule set tnext=#2009-03-01# where atid=3 and tnext<#2009-03-01#"
        << "UPDATE schedule set tnext=39873 where atid=3 and tnext<39873";
    // A '#' inside brackets, double quotes or single-quoted text is left alone. The double-quoted
    // #2009-02-30# is not a real date, yet no error is raised, which shows that text is not read
    // as a literal. Only the bare literal at the end is converted.
    QTest::newRow("'#' in literals and names")
        << "SELECT [no#1], \"#2009-02-30#\" FROM t WHERE notes = 'it''s #2009-02-30#' AND tdate < "
           "#2009-03-01#"
        << "SELECT [no#1], \"#2009-02-30#\" FROM t WHERE notes = 'it''s #2009-02-30#' AND tdate < 39873";
    // The time of day becomes the fraction of a day: 18:00 is 18/24 = 0.75, so the value is
    // 39873.75.
    QTest::newRow("date and time") << "INSERT INTO t (d) VALUES (#2009-03-01 18:00:00#)"
                                   << "INSERT INTO t (d) VALUES (39873.75)";
    QTest::newRow("first day") << "SELECT #1899-12-30#"
                               << "SELECT 0";
    // Day -1 is written in parentheses. Without them, tdate--1 would place "--" in the SQL, and
    // SQLite reads that as a comment that cuts off the rest.
    QTest::newRow("negative day is no comment") << "SELECT tdate-#1899-12-29# FROM t"
                                                << "SELECT tdate-(-1) FROM t";
    // The number is written with a blank on each side, so "select#2009-03-01#as" cannot fuse into
    // one word and becomes "select 39873 as".
    QTest::newRow("literal next to words") << "select#2009-03-01#as d"
                                           << "select 39873 as d";
    // A single trailing semicolon, with the blanks around it, is dropped. Two statements are
    // refused instead (see refusesStatements).
    QTest::newRow("one trailing semicolon") << "DELETE FROM schedule where atid=5 ; "
                                            << "DELETE FROM schedule where atid=5";
    // The double blank after TABLE comes out as one, so DROP TABLE output is rebuilt rather than
    // copied.
    QTest::newRow("drop table") << "DROP TABLE  [old data]"
                                << "DROP TABLE [old data]";
    // Within backquotes the apostrophe and the "--" belong to a name, so scanning carries on and
    // still converts the date that follows.
    QTest::newRow("quote and -- inside backquotes") << "SELECT `it's -- x`, #2009-03-01# FROM t"
                                                    << "SELECT `it's -- x`, 39873 FROM t";
}

void TestJetDialect::passesQueriesThrough()
{
    QFETCH(QString, jet);
    QFETCH(QString, sqlite);
    QCOMPARE(translated(jet), sqlite);
}

// Expected DDL: COUNTER together with its PrimaryKey constraint becomes an inline INTEGER PRIMARY
// KEY AUTOINCREMENT and the separate constraint disappears. Each text column gains its length
// check, and columns are joined with ", ".
void TestJetDialect::translatesDataDefinition_data()
{
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QString>("sqlite");

    QTest::newRow("categories")
        << ApplicationSchema[0]
        << "CREATE TABLE categories (catid INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT(31) CONSTRAINT "
           "\"name_max_31\" CHECK (length(name) <= 31), typeid TINYINT, color TEXT(15) CONSTRAINT "
           "\"color_max_15\" "
           "CHECK (length(color) <= 15), backcolor TEXT(15) CONSTRAINT \"backcolor_max_15\" CHECK "
           "(length(backcolor) <= 15))";
    QTest::newRow("schedule")
        << ApplicationSchema[1]
        << "CREATE TABLE schedule (atid INTEGER PRIMARY KEY AUTOINCREMENT, tnext DATETIME, tend "
           "DATETIME, stype TINYINT, inflow MONEY, outflow MONEY, catid INTEGER, typeid "
           "TINYINT, " +
               textColumn("notes", 50) + ", hold TINYINT)";
    QTest::newRow("transactions")
        << ApplicationSchema[2]
        << "CREATE TABLE transactions (tid INTEGER PRIMARY KEY AUTOINCREMENT, tdate "
           "DATETIME, inflow MONEY, outflow MONEY, catid INTEGER, typeid TINYINT, atid "
           "INTEGER, " +
               textColumn("notes", 51) + ")";
    // Jet names an index within its table, whereas SQLite names indexes across the whole database.
    // Each index is therefore renamed "table.index" and quoted because of the dot.
    QTest::newRow("index tdate") << ApplicationSchema[3]
                                 << "CREATE INDEX \"transactions.tdate\" ON transactions (tdate)";
    QTest::newRow("index atid") << ApplicationSchema[6]
                                << "CREATE INDEX \"transactions.atid\" ON transactions (atid)";
    // Keywords come out in upper case, while the table and index names keep the case in which they
    // were written.
    QTest::newRow("unique index, several columns")
        << "create unique index ByName on Categories (name, typeid desc)"
        << "CREATE UNIQUE INDEX \"Categories.ByName\" ON Categories (name, typeid DESC)";
    // SQLite's DROP INDEX takes no ON clause, so the table from ON is folded into the index name.
    QTest::newRow("drop index") << "DROP INDEX catid ON transactions"
                                << "DROP INDEX \"transactions.catid\"";
    // A column that is not text passes through unchanged.
    QTest::newRow("add column") << "ALTER TABLE schedule ADD COLUMN hold TINYINT"
                                << "ALTER TABLE schedule ADD COLUMN hold TINYINT";
    QTest::newRow("add text column") << "ALTER TABLE schedule ADD COLUMN notes TEXT(50)"
                                     << "ALTER TABLE schedule ADD COLUMN " + textColumn("notes", 50);
    // Maps the synonyms: counter to INTEGER PRIMARY KEY AUTOINCREMENT, long to INTEGER, byte to
    // TINYINT, short to SMALLINT, double to FLOAT and currency to MONEY. varchar(20) becomes a
    // checked text column of 20, and text without a size gets 255.
    QTest::newRow("synonyms") << "create table t (id counter, n long, b byte, s short, d double, c currency, "
                                 "v varchar(20), w text, "
                                 "dt datetime not null)"
                              << "CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, n INTEGER, b "
                                 "TINYINT, s SMALLINT, d FLOAT, c "
                                 "MONEY, " +
                                     textColumn("v", 20) + ", " + textColumn("w", 255) +
                                     ", dt DATETIME NOT NULL)";
    // A primary key that is not on a COUNTER stays a table constraint. It moves behind the last
    // column because SQLite accepts table constraints only after all column definitions.
    QTest::newRow("key on a text column moves to the end")
        << "CREATE TABLE rates (code TEXT(3), CONSTRAINT PrimaryKey PRIMARY KEY (code), rate FLOAT)"
        << "CREATE TABLE rates (" + textColumn("code", 3) +
               ", rate FLOAT, CONSTRAINT PrimaryKey PRIMARY KEY (code))";
    // Brackets are kept in the column and in length(), and the double quotes in the name are
    // doubled inside the quoted constraint name.
    QTest::newRow("quoted names") << "CREATE TABLE [my table] ([the \"note\"] TEXT(5) NOT NULL)"
                                  << "CREATE TABLE [my table] ([the \"note\"] TEXT(5) NOT NULL CONSTRAINT "
                                     "\"the \"\"note\"\"_max_5\" CHECK "
                                     "(length([the \"note\"]) <= 5))";
}

void TestJetDialect::translatesDataDefinition()
{
    QFETCH(QString, jet);
    QFETCH(QString, sqlite);
    QCOMPARE(translated(jet), sqlite);
}

// SQLite's ALTER TABLE cannot change an existing column. translate therefore returns kind
// AlterColumn with the table, the column and its new definition instead of SQL, and the brackets
// around [schedule] are dropped.
void TestJetDialect::altersColumnsByRebuild_data()
{
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("columnName");
    QTest::addColumn<QString>("definition");

    QTest::newRow("longer notes") << "ALTER TABLE transactions ALTER COLUMN notes TEXT(51)"
                                  << "transactions"
                                  << "notes" << textColumn("notes", 51);
    QTest::newRow("kind change") << "alter table [schedule] alter column stype tinyint"
                                 << "schedule"
                                 << "stype"
                                 << "stype TINYINT";
    // A PrimaryKey clause after ALTER COLUMN is accepted here together with the COUNTER and folds
    // into the single column definition.
    QTest::newRow("counter with its key")
        << "ALTER TABLE categories ALTER COLUMN catid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (catid)"
        << "categories"
        << "catid"
        << "catid INTEGER PRIMARY KEY AUTOINCREMENT";
}

void TestJetDialect::altersColumnsByRebuild()
{
    QFETCH(QString, jet);
    QFETCH(QString, table);
    QFETCH(QString, columnName);
    QFETCH(QString, definition);

    const Translation translation = JetDialect::translate(jet);
    QCOMPARE(translation.kind, Translation::Kind::AlterColumn);
    QCOMPARE(translation.table, table);
    QCOMPARE(translation.columnName, columnName);
    QCOMPARE(translation.columnDefinition, definition);
    // columnDefinition is also checked on its own. indexOf finds "COLUMN " in any case, and adding
    // 7 skips those seven characters, so the first row passes "notes TEXT(51)".
    QCOMPARE(JetDialect::columnDefinition(jet.mid(jet.indexOf("COLUMN ", 0, Qt::CaseInsensitive) + 7)),
             definition);
}

// Each row holds a statement and a fragment that the Syntax error message must contain. Only the
// first row checks a whole message, which quotes the statement.
void TestJetDialect::refusesStatements_data()
{
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QString>("message");

    const QString notUsed = "is not one this program uses";
    QTest::newRow("pragma") << "PRAGMA x"
                            << "The statement \"PRAGMA x\" is not one this program uses";
    QTest::newRow("attach") << "ATTACH DATABASE 'x.db' AS x KEY ''" << notUsed;
    QTest::newRow("vacuum") << "VACUUM" << notUsed;
    QTest::newRow("begin") << "BEGIN TRANSACTION" << notUsed;
    QTest::newRow("view") << "CREATE VIEW v AS SELECT 1" << notUsed;
    QTest::newRow("drop view") << "DROP VIEW v" << notUsed;
    // The semicolon inside the trigger body counts as the end of a first statement.
    QTest::newRow("trigger") << "CREATE TRIGGER t AFTER INSERT ON x BEGIN DELETE FROM y; END"
                             << "more than one statement";
    QTest::newRow("two statements") << "SELECT 1; DELETE FROM transactions"
                                    << "more than one statement";
    // Once the trailing semicolon and blanks are dropped, nothing is left.
    QTest::newRow("empty") << "  ;"
                           << "empty";
    // "--" is refused wherever it stands. Even "5--3", which means a subtraction in Jet, would be
    // a comment in SQLite.
    QTest::newRow("line comment") << "SELECT 5--3"
                                  << "\"--\"";
    QTest::newRow("block comment") << "SELECT 1 /* x */"
                                   << "\"/*\"";
    QTest::newRow("open text") << "SELECT 'it''s"
                               << "Unterminated text in quotes";
    QTest::newRow("open name") << "SELECT [notes"
                               << "Unterminated name";
    QTest::newRow("open date") << "SELECT #2009-03-01"
                               << "Unterminated date literal";
    // Literals are checked against the calendar, and the message quotes the whole literal.
    QTest::newRow("30 February") << "UPDATE schedule set tnext=#2009-02-30#"
                                 << "Invalid date literal #2009-02-30#";
    QTest::newRow("month 13") << "SELECT #2009-13-01#"
                              << "Invalid date literal";
    QTest::newRow("hour 24") << "SELECT #2009-03-01 24:00#"
                             << "Invalid date literal";
    // Only the year-month-day form is accepted.
    QTest::newRow("other date form") << "SELECT #03/01/2009#"
                                     << "Invalid date literal";
    QTest::newRow("unknown type") << "CREATE TABLE t (x CURRENCYX)"
                                  << "Unknown column type \"CURRENCYX\" in";
    QTest::newRow("size on a number") << "CREATE TABLE t (x INTEGER(4))"
                                      << "takes no size";
    // Sizes 0 and 256 are refused, while 255 is the size that TEXT gets when none is given.
    QTest::newRow("text size 0") << "CREATE TABLE t (x TEXT(0))"
                                 << "size of a text column";
    QTest::newRow("text size 256") << "ALTER TABLE t ADD COLUMN x TEXT(256)"
                                   << "size of a text column";
    // AUTOINCREMENT is valid in SQLite only on an INTEGER PRIMARY KEY, so a COUNTER must be the
    // table's only key.
    QTest::newRow("counter not the key")
        << "CREATE TABLE t (id COUNTER, code TEXT(3), CONSTRAINT PrimaryKey PRIMARY KEY (code))"
        << "must be the table's only primary key";
    QTest::newRow("two counters") << "CREATE TABLE t (a COUNTER, b COUNTER)"
                                  << "only one COUNTER";
    // SQLite's ADD COLUMN cannot add a PRIMARY KEY column, so a COUNTER cannot be added later.
    QTest::newRow("add counter")
        << "ALTER TABLE t ADD COLUMN id COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (id)"
        << "A COUNTER column cannot be added";
    QTest::newRow("key on a plain column")
        << "ALTER TABLE t ALTER COLUMN x INTEGER, CONSTRAINT pk PRIMARY KEY (x)"
        << "Only a COUNTER column";
    QTest::newRow("drop column") << "ALTER TABLE t DROP COLUMN x"
                                 << "not supported";
    QTest::newRow("index options") << "CREATE INDEX i ON t (a) WITH PRIMARY"
                                   << "Unexpected \"WITH\"";
    QTest::newRow("drop index without table") << "DROP INDEX i"
                                              << "Expected \"ON\" but found the end";
    QTest::newRow("table as select") << "CREATE TABLE t AS SELECT 1"
                                     << "Expected \"(\" but found \"AS\"";
    // SQLite would run only the text before the NUL: every row would go.
    QTest::newRow("NUL") << QString("DELETE FROM transactions") + QChar(0) + " WHERE tid=5"
                         << "NUL character";
    // NUL is refused even inside quoted text and in a password change.
    QTest::newRow("NUL in a literal") << QString("SELECT 'a") + QChar(0) + "b'"
                                      << "NUL character";
    QTest::newRow("NUL in a password change") << QString("ALTER DATABASE PASSWORD [a") + QChar(0) + "b] []"
                                              << "NUL character";
    // SQLite reads `'` as a name, so the quote opens no literal and the "--" after it is a comment.
    QTest::newRow("comment after a backquoted quote") << "SELECT `'`, 1 -- ' FROM t"
                                                      << "\"--\"";
    // The message names the backquote as the quote that was left open.
    QTest::newRow("open backquote") << "SELECT `notes FROM t"
                                    << "Unterminated text in quotes (`)";
}

// translate must throw; QFAIL is reached only when it returns. The error must be a Syntax DbError
// whose message contains the row's fragment.
void TestJetDialect::refusesStatements()
{
    QFETCH(QString, jet);
    QFETCH(QString, message);
    try {
        JetDialect::translate(jet);
        QFAIL("no error");
    } catch (const DbError &error) {
        QCOMPARE(error.reason(), DbError::Reason::Syntax);
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
}

// Both passwords are bracketed. The new one ends at the first "] [" and the old one runs to the
// final "]", so "[a]b] [old]" gives "a]b" and "[new] [o] [ld]" gives "o] [ld". Blanks, quotes, '#'
// and ';' are kept literally. An unbracketed NULL means empty, but [NULL] is the word itself.
void TestJetDialect::readsPasswordChanges_data()
{
    QTest::addColumn<QString>("jet");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("oldPassword");

    QTest::newRow("set") << "ALTER Database Password [secret] []"
                         << "secret"
                         << "";
    QTest::newRow("remove") << "ALTER Database Password [] [secret]"
                            << ""
                            << "secret";
    QTest::newRow("change, lower case") << "alter database password [new one] [old one]"
                                        << "new one"
                                        << "old one";
    QTest::newRow("NULL keyword") << "ALTER DATABASE PASSWORD NULL [old]"
                                  << ""
                                  << "old";
    QTest::newRow("NULL keyword for the old one") << "ALTER DATABASE PASSWORD [new] null"
                                                  << "new"
                                                  << "";
    QTest::newRow("NULL in brackets is a password") << "ALTER DATABASE PASSWORD [NULL] []"
                                                    << "NULL"
                                                    << "";
    QTest::newRow("quotes, # and ;") << "ALTER DATABASE PASSWORD [it's #1; \"x\"] [a'b]"
                                     << "it's #1; \"x\""
                                     << "a'b";
    QTest::newRow("] in the new one") << "ALTER DATABASE PASSWORD [a]b] [old]"
                                      << "a]b"
                                      << "old";
    QTest::newRow("] [ in the old one") << "ALTER DATABASE PASSWORD [new] [o] [ld]"
                                        << "new"
                                        << "o] [ld";
    QTest::newRow("blanks kept") << "ALTER DATABASE PASSWORD [ x ] [  ]"
                                 << " x "
                                 << "  ";
}

void TestJetDialect::readsPasswordChanges()
{
    QFETCH(QString, jet);
    QFETCH(QString, newPassword);
    QFETCH(QString, oldPassword);

    // A password change carries no SQL: the kind is ChangePassword and only the two passwords are
    // filled in.
    const Translation translation = JetDialect::translate(jet);
    QCOMPARE(translation.kind, Translation::Kind::ChangePassword);
    QCOMPARE(translation.newPassword, newPassword);
    QCOMPARE(translation.oldPassword, oldPassword);
    QVERIFY(translation.sql.isEmpty());
}

void TestJetDialect::passwordErrorsDoNotShowThePassword_data()
{
    QTest::addColumn<QString>("jet");
    QTest::newRow("unclosed") << "ALTER DATABASE PASSWORD [topsecret";
    QTest::newRow("no brackets") << "ALTER DATABASE PASSWORD topsecret NULL";
    QTest::newRow("old one missing") << "ALTER DATABASE PASSWORD [topsecret]";
    QTest::newRow("something after") << "ALTER DATABASE PASSWORD [a] [topsecret] x";
    QTest::newRow("other clause") << "ALTER DATABASE topsecret";
}

void TestJetDialect::passwordErrorsDoNotShowThePassword()
{
    QFETCH(QString, jet);
    try {
        JetDialect::translate(jet);
        QFAIL("no error");
    } catch (const DbError &error) {
        QCOMPARE(error.reason(), DbError::Reason::Syntax);
        QVERIFY2(!error.message().contains("topsecret"), qPrintable(error.message()));
    }
}

// Days are counted from 1899-12-30 as 0, which makes 1900-01-01 day 2. A time adds the fraction of
// a day, for example noon adds 0.5.
void TestJetDialect::convertsDates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("days");

    QTest::newRow("1 March 2009") << "2009-03-01" << true << 39873.0;
    QTest::newRow("first day") << "1899-12-30" << true << 0.0;
    QTest::newRow("1 January 1900") << "1900-01-01" << true << 2.0;
    QTest::newRow("leap day") << "2008-02-29" << true << 39507.0;
    QTest::newRow("last day") << "9999-12-31" << true << 2958465.0;
    QTest::newRow("noon") << "2009-03-01 12:00" << true << 39873.5;
    // Before day 0 the fraction carries the day's sign: day -1 at 06:00 is -1 - 0.25 = -1.25.
    QTest::newRow("day before, 06:00") << "1899-12-29 06:00:00" << true << -1.25;
    QTest::newRow("no leap day") << "2009-02-29" << false << 0.0;
    QTest::newRow("30 February") << "2009-02-30" << false << 0.0;
    // Year 99 is refused even when written with four digits.
    QTest::newRow("year 99") << "0099-01-01" << false << 0.0;
    QTest::newRow("minute 60") << "2009-03-01 10:60" << false << 0.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("words") << "yesterday" << false << 0.0;
}

void TestJetDialect::convertsDates()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, days);
    if (valid) {
        // Valid text must give exactly the expected day count. Invalid text must throw a Syntax
        // error saying it is not a valid date.
        QCOMPARE(JetDialect::dateLiteralValue(text), days);
        return;
    }
    try {
        JetDialect::dateLiteralValue(text);
        QFAIL("no error");
    } catch (const DbError &error) {
        QCOMPARE(error.reason(), DbError::Reason::Syntax);
        QVERIFY(error.message().contains("not a valid date"));
    }
}

void TestJetDialect::readsDeclaredTextSize_data()
{
    QTest::addColumn<QString>("declared");
    QTest::addColumn<int>("size");

    QTest::newRow("TEXT(31)") << "TEXT(31)" << 31;
    QTest::newRow("blanks, lower case") << " text ( 15 ) " << 15;
    QTest::newRow("VARCHAR") << "VARCHAR(255)" << 255;
    QTest::newRow("MONEY") << "MONEY" << 0;
    QTest::newRow("TEXT without size") << "TEXT" << 0;
    QTest::newRow("INTEGER") << "INTEGER" << 0;
    QTest::newRow("trailing words") << "TEXT(31) x" << 0;
}

void TestJetDialect::readsDeclaredTextSize()
{
    QFETCH(QString, declared);
    QFETCH(int, size);
    QCOMPARE(JetDialect::declaredTextSize(declared), size);
}

void TestJetDialect::mapsIndexNames()
{
    // jetIndexName removes the "table." prefix only when it names this table, in any case. Another
    // table's prefix, SQLite's automatic index names and a prefix with nothing after it are
    // returned whole.
    QCOMPARE(JetDialect::sqliteIndexName("transactions", "catid"), QString("transactions.catid"));
    QCOMPARE(JetDialect::jetIndexName("transactions", "Transactions.catid"), QString("catid"));
    QCOMPARE(JetDialect::jetIndexName("transactions", "schedule.catid"), QString("schedule.catid"));
    QCOMPARE(JetDialect::jetIndexName("transactions", "sqlite_autoindex_transactions_1"),
             QString("sqlite_autoindex_transactions_1"));
    QCOMPARE(JetDialect::jetIndexName("transactions", "transactions."), QString("transactions."));
}

// withIndexHint places INDEXED BY "transactions.tdate" after each FROM or JOIN reference to the
// table, behind its alias if it has one.
void TestJetDialect::addsIndexHints_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("hinted");
    const QString by = QStringLiteral("INDEXED BY \"transactions.tdate\"");
    // clang-format off
    QTest::newRow("plain table") << "select * from transactions where catid= :catid and tdate >= :from_date"
                                 << "select * from transactions " + by + " where catid= :catid and tdate >= :from_date";
    QTest::newRow("alias before a join")
        << "select t.*, c.name from transactions t left join categories c on c.catid=t.catid"
        << "select t.*, c.name from transactions t " + by + " left join categories c on c.catid=t.catid";
    QTest::newRow("AS alias") << "SELECT t.tid FROM Transactions AS t\r\nWHERE t.tdate > 1"
                              << "SELECT t.tid FROM Transactions AS t " + by + "\r\nWHERE t.tdate > 1";
    QTest::newRow("joined table") << "select * from categories c join transactions t on t.catid = c.catid"
                                  << "select * from categories c join transactions t " + by + " on t.catid = c.catid";
    QTest::newRow("inside a sub-query and at the end")
        << "select a.catid from (\r\nSELECT catid FROM transactions group by catid\r\nunion all\r\nselect catid "
           "from categories\r\n) as a group by a.catid"
        << "select a.catid from (\r\nSELECT catid FROM transactions " + by + " group by catid\r\nunion all\r\n"
           "select catid from categories\r\n) as a group by a.catid";
    // When the bracketed name is the last word, the hint is appended after a blank.
    QTest::newRow("last word") << "SELECT count(*) FROM [transactions]" << "SELECT count(*) FROM [transactions] " + by;
    QTest::newRow("another table") << "select * from categories" << "select * from categories";
    // The name inside a quoted text, as a column, or before a dot qualifying a column is not a
    // table reference.
    QTest::newRow("the name in a text or as a column")
        << "select 'from transactions', transactions from categories where transactions.x = 1"
        << "select 'from transactions', transactions from categories where transactions.x = 1";
    // SQLite allows only one of INDEXED BY and NOT INDEXED per table, so an existing NOT INDEXED
    // is left untouched.
    QTest::newRow("a choice made already") << "select * from transactions t not indexed where tid = 1"
                                           << "select * from transactions t not indexed where tid = 1";
    // A schema-qualified name is left unchanged.
    QTest::newRow("a schema name") << "select * from main.transactions" << "select * from main.transactions";
    // clang-format on
}

void TestJetDialect::addsIndexHints()
{
    QFETCH(QString, sql);
    QFETCH(QString, hinted);
    QCOMPARE(JetDialect::withIndexHint(sql, QStringLiteral("transactions"), QStringLiteral("tdate")), hinted);
}

// SQLite 3.15 must accept what the dialect writes, report the Jet types back and enforce text sizes.
void TestJetDialect::sqliteAcceptsTheTranslation()
{
    sqlite3 *handle = nullptr;
    // An in-memory database keeps the test off disk. The handle is handed to Database straight
    // away so that it is always closed.
    QCOMPARE(sqlite3_open(":memory:", &handle), SQLITE_OK);
    const Database db(handle);

    // The schema runs in list order, so each table exists before its indexes.
    for (const QString &statement : ApplicationSchema)
        QCOMPARE(exec(db.get(), translated(statement)), QString());
    // The same index name on a second table: names are per table.
    QCOMPARE(exec(db.get(), translated("CREATE INDEX catid ON schedule (catid)")), QString());

    // Column 2 of table_info is the declared type. Jet names such as TINYINT, MONEY and TEXT(31)
    // survive and can be read back, and the COUNTER column shows INTEGER.
    QCOMPARE(column(db.get(), "PRAGMA table_info(categories)", 2),
             QStringList({"INTEGER", "TEXT(31)", "TINYINT", "TEXT(15)", "TEXT(15)"}));
    QCOMPARE(column(db.get(), "PRAGMA table_info(schedule)", 2),
             QStringList({"INTEGER", "DATETIME", "DATETIME", "TINYINT", "MONEY", "MONEY", "INTEGER",
                          "TINYINT", "TEXT(50)", "TINYINT"}));
    // Column 5 of table_info marks key columns; only catid is one.
    QCOMPARE(column(db.get(), "PRAGMA table_info(categories)", 5), QStringList({"1", "0", "0", "0", "0"}));
    // Column 1 of index_list is the index name. The list is sorted so that the comparison does not
    // depend on SQLite's order.
    QStringList indexes = column(db.get(), "PRAGMA index_list(transactions)", 1);
    indexes.sort();
    QCOMPARE(indexes, QStringList({"transactions.atid", "transactions.catid", "transactions.tdate",
                                   "transactions.typeid"}));

    // Characters count, not bytes: 31 times "ä" fits, one more does not.
    const QString fits = QString(31, QChar(0xE4));
    // length() counts characters, so 31 "ä" pass even though they take 62 bytes in UTF-8.
    QCOMPARE(exec(db.get(), translated("INSERT INTO categories (name, typeid) VALUES ('" + fits + "', 1)")),
             QString());
    // The AUTOINCREMENT key gives the first row catid 1.
    QCOMPARE(column(db.get(), "SELECT catid FROM categories", 0), QStringList("1"));
    // The 32nd character breaks the limit. The message names the constraint, which is why its name
    // carries both the column and the size.
    QCOMPARE(exec(db.get(), translated("INSERT INTO categories (name, typeid) VALUES ('" + fits + "x', 1)")),
             QString("CHECK constraint failed: name_max_31"));
    // Sixteen characters against a limit of 15: an UPDATE is checked just as an INSERT is.
    QCOMPARE(exec(db.get(), translated("UPDATE categories SET color = '0123456789abcdef'")),
             QString("CHECK constraint failed: color_max_15"));

    // An added text column is checked as well.
    QCOMPARE(exec(db.get(), translated("ALTER TABLE schedule ADD COLUMN memo TEXT(3)")), QString());
    // Four characters against a limit of 3.
    QCOMPARE(exec(db.get(), translated("INSERT INTO schedule (tnext, memo) VALUES (#2009-02-01#, 'abcd')")),
             QString("CHECK constraint failed: memo_max_3"));
    QCOMPARE(exec(db.get(), translated("INSERT INTO schedule (tnext, memo) VALUES (#2009-02-01#, 'abc')")),
             QString());
    // The schedule row inserted just above gets atid 1, and its tnext 39845 is below 39873, so the
    // UPDATE changes it.
    QCOMPARE(exec(db.get(),
                  translated("UPDATE schedule set tnext=#2009-03-01# where atid=1 and tnext<#2009-03-01#")),
             QString());
    // The date comes back as the plain day count.
    QCOMPARE(column(db.get(), "SELECT tnext FROM schedule", 0), QStringList("39873"));

    QCOMPARE(exec(db.get(), translated("DROP INDEX catid ON transactions")), QString());
    // Dropping transactions' catid index leaves schedule's index of the same Jet name, because the
    // per-table prefix keeps the two apart.
    QCOMPARE(column(db.get(), "PRAGMA index_list(schedule)", 1), QStringList("schedule.catid"));

    // Names that need quoting survive in SQLite too.
    QCOMPARE(exec(db.get(), translated("CREATE TABLE [my table] ([the \"note\"] TEXT(2))")), QString());
    // This INSERT is run untranslated; the quotes in the column name appear as they are in the
    // constraint's message.
    QCOMPARE(exec(db.get(), "INSERT INTO [my table] VALUES ('abc')"),
             QString("CHECK constraint failed: the \"note\"_max_2"));

    // year and month are registered as one-argument scalar functions so that queries naming them
    // prepare.
    sqlite3_create_function(db.get(), "year", 1, SQLITE_UTF8, nullptr, nullResult, nullptr, nullptr);
    sqlite3_create_function(db.get(), "month", 1, SQLITE_UTF8, nullptr, nullResult, nullptr, nullptr);
    // last is registered with a step and a final function, which makes it an aggregate, as the
    // grouped queries use it.
    sqlite3_create_function(db.get(), "last", 1, SQLITE_UTF8, nullptr, nullptr, ignoreStep, nullFinal);
    for (const QString &query : ApplicationQueries) {
        // Queries are only prepared, never stepped; a failure shows SQLite's message.
        QVERIFY2(prepare(db.get(), translated(query)),
                 qPrintable(QString::fromUtf8(sqlite3_errmsg(db.get()))));
        // A query bounded by dates can always be read through the date index.
        if (query.contains("tdate <"))
            QVERIFY2(prepare(db.get(), JetDialect::withIndexHint(translated(query), "transactions", "tdate")),
                     qPrintable(QString::fromUtf8(sqlite3_errmsg(db.get()))));
    }
}

// Supplies main without a GUI application. The moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_GUILESS_MAIN(TestJetDialect)
#include "tst_jet_dialect.moc"
