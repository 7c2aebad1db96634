/*
 * Checks how FieldValue compares and converts values, how declared column types are split into a
 * name and a size, and how a table with awkward names is read and written. The data slots feed
 * rows to their matching checks. foreignTableIsReadAndWritten creates a database file in a
 * TestFolder and builds a table with native SQL. It then reads the column types through
 * Connection::columns and DataSet, writes through DataSet's append, edit, post and deleteRecord,
 * and verifies each write with native SELECTs.
 */
#include "TestDatabase.h"

#include "engine/DataSet.h"
#include "engine/DeclaredType.h"
#include "engine/FieldValue.h"
#include "engine/Statement.h"

#include <QTest>

// Value comparison, declared column types and quoted names, shared by the catalogue, the data sets
// and the data module.
class TestFieldValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void comparisons_data()
    {
        QTest::addColumn<QVariant>("a");
        QTest::addColumn<QVariant>("b");
        QTest::addColumn<bool>("same");

        // A null variant of type Double counts as NULL and matches an untyped null. NULL matches
        // neither 0 nor empty text.
        QTest::newRow("NULL and NULL") << QVariant() << QVariant(QMetaType(QMetaType::Double)) << true;
        QTest::newRow("NULL and 0") << QVariant() << QVariant(0) << false;
        QTest::newRow("NULL and empty text") << QVariant() << QVariant(QString()) << false;
        // Numbers compare by value across integer, real and bool types.
        QTest::newRow("integer and real") << QVariant(qlonglong(1)) << QVariant(1.0) << true;
        QTest::newRow("true and 1") << QVariant(true) << QVariant(1) << true;
        QTest::newRow("other numbers") << QVariant(1) << QVariant(1.5) << false;
        QTest::newRow("day counts") << QVariant(39873.0) << QVariant(39873.0) << true;
        // Text matches a number only when it equals that number's own text: "1" matches 1 but
        // "1.0" does not.
        QTest::newRow("text and the number it shows") << QVariant(QStringLiteral("1")) << QVariant(1) << true;
        QTest::newRow("text and a number written otherwise") << QVariant(QStringLiteral("1.0")) << QVariant(1) << false;
        QTest::newRow("same text") << QVariant(QStringLiteral("Food")) << QVariant(QStringLiteral("Food")) << true;
        // Text comparison is case-sensitive.
        QTest::newRow("text in other case")
            << QVariant(QStringLiteral("Food")) << QVariant(QStringLiteral("food")) << false;
    }

    void comparisons()
    {
        QFETCH(QVariant, a);
        QFETCH(QVariant, b);
        QFETCH(bool, same);
        QCOMPARE(FieldValue::sameValue(a, b), same);
        // Each row is checked in both orders, so sameValue must be symmetric.
        QCOMPARE(FieldValue::sameValue(b, a), same);
    }

    void readsValues()
    {
        // NULL reads as 0, whether typed or not.
        QCOMPARE(FieldValue::number(QVariant()), 0.0);
        QCOMPARE(FieldValue::number(QVariant(QMetaType(QMetaType::Double))), 0.0);
        QCOMPARE(FieldValue::number(QVariant(qlonglong(-12))), -12.0);
        // Dates are stored as day counts: 31 Dec 1899 is 1, and 18:00 on 1 Jan 1900 is 2 + 0.75.
        // Text that looks like a date stays text.
        QCOMPARE(FieldValue::toStored(QDate(1899, 12, 31)), QVariant(1.0));
        QCOMPARE(FieldValue::toStored(QDateTime(QDate(1900, 1, 1), QTime(18, 0))), QVariant(2.75));
        QCOMPARE(FieldValue::toStored(QStringLiteral("2009-03-01")), QVariant(QStringLiteral("2009-03-01")));
    }

    void parsesDeclaredTypes_data()
    {
        QTest::addColumn<QString>("declared");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");

        QTest::newRow("plain") << "MONEY"
                               << "MONEY" << 0;
        QTest::newRow("size") << "TEXT(31)"
                              << "TEXT" << 31;
        // Blanks are ignored and the name is upper-cased.
        QTest::newRow("blanks and lower case") << "  varchar ( 15 ) "
                                               << "VARCHAR" << 15;
        // Only a lone integer in brackets, with nothing after it, sets the size. Two numbers,
        // trailing words, a missing bracket or a value too big for int leave size 0, while the
        // name still parses.
        QTest::newRow("two numbers") << "DECIMAL(10,2)"
                                     << "DECIMAL" << 0;
        QTest::newRow("words after the size") << "TEXT(31) x"
                                              << "TEXT" << 0;
        QTest::newRow("no closing bracket") << "TEXT(31"
                                            << "TEXT" << 0;
        QTest::newRow("size beyond an int") << "TEXT(99999999999)"
                                            << "TEXT" << 0;
        QTest::newRow("empty") << ""
                               << "" << 0;
    }

    void parsesDeclaredTypes()
    {
        QFETCH(QString, declared);
        QFETCH(QString, name);
        QFETCH(int, size);
        const DeclaredType type = DeclaredType::parse(declared);
        QCOMPARE(type.name, name);
        QCOMPARE(type.size, size);
    }

    // A table made by other means than the program's statements: its declared types are read the
    // way SQLite keeps them, and every statement names the table and its columns safely.
    void foreignTableIsReadAndWritten()
    {
        TestFolder folder;
        const QString path = folder.path("foreign.mdb");
        Connection::createDatabase(path);
        Connection connection;
        connection.open(path);
        // The table name and the key are quoted with embedded double quotes doubled, and one
        // column name contains a percent sign. Types use lower case, blanks inside brackets and
        // spellings such as money and BLOB.
        connection.executeNative(QStringLiteral("CREATE TABLE \"odd \"\"table\"\"\" (\"k\"\"ey\" integer primary key, "
                                                "name varchar ( 40 ), amount money, share numeric, count Int, "
                                                "day date, data BLOB, \"50%1\" INTEGER(5))"));

        // columns takes the plain name with its embedded quote, not the quoted SQL form.
        const QVector<ColumnInfo> columns = connection.columns(QStringLiteral("odd \"table\""));
        QCOMPARE(columns.size(), 8);
        // An integer primary key reads as AutoIncrement with precision 10. money gets precision 19
        // and numeric 15, and BLOB falls to Other. INTEGER(5) reads as Integer with size 0.
        const struct
        {
            ColumnType type;
            int size;
            int precision;
        } expected[] = {{ColumnType::AutoIncrement, 0, 10}, {ColumnType::Text, 40, 0},    {ColumnType::Double, 0, 19},
                        {ColumnType::Double, 0, 15},        {ColumnType::Integer, 0, 10}, {ColumnType::DateTime, 0, 0},
                        {ColumnType::Other, 0, 0},          {ColumnType::Integer, 0, 10}};
        for (int i = 0; i < columns.size(); ++i) {
            QCOMPARE(columns[i].type, expected[i].type);
            QCOMPARE(columns[i].size, expected[i].size);
            QCOMPARE(columns[i].precision, expected[i].precision);
        }

        DataSet table(connection);
        table.setTableName(QStringLiteral("odd \"table\""));
        table.open();
        QCOMPARE(table.field(QStringLiteral("k\"ey"))->type, FieldType::AutoInc);
        QCOMPARE(table.field(QStringLiteral("name"))->type, FieldType::Text);
        QCOMPARE(table.field(QStringLiteral("name"))->size, 40);
        QCOMPARE(table.field(QStringLiteral("amount"))->type, FieldType::Money);
        QCOMPARE(table.field(QStringLiteral("count"))->type, FieldType::Integer);
        QCOMPARE(table.field(QStringLiteral("day"))->type, FieldType::DateTime);

        table.append();
        table.setValue(QStringLiteral("name"), QStringLiteral("first"));
        // %1 in this column name is the placeholder syntax of QString::arg. Writing 7 and then 8
        // and reading them back checks that the name reaches SQL as written.
        table.setValue(QStringLiteral("50%1"), 7);
        table.post();
        table.edit();
        table.setValue(QStringLiteral("name"), QStringLiteral("second"));
        table.setValue(QStringLiteral("50%1"), 8);
        table.post();
        {
            // This reads the row with native SQL, past the DataSet, so the edit is seen in the
            // database itself. The block ends the statement before the delete below.
            Statement stored =
                connection.prepareNative(QStringLiteral("SELECT name, \"50%1\" FROM \"odd \"\"table\"\"\""));
            QVERIFY(stored.step());
            QCOMPARE(stored.value(0).toString(), QStringLiteral("second"));
            QCOMPARE(stored.value(1).toInt(), 8);
        }
        table.deleteRecord();
        // A count of 0 shows that the one appended row was deleted through the quoted names.
        Statement left = connection.prepareNative(QStringLiteral("SELECT count(*) FROM \"odd \"\"table\"\"\""));
        QVERIFY(left.step());
        QCOMPARE(left.value(0).toInt(), 0);
    }
};

// QTEST_GUILESS_MAIN creates a QCoreApplication before running the slots.
QTEST_GUILESS_MAIN(TestFieldValues)
#include "tst_field_values.moc"
