/*
 * Checks the schema model and the code that brings a database's tables in line with it. The first
 * tests cover TSchema and its lower-cased keys, the fixed TApplicationSchema tables, the SQL
 * clause for each column kind, the mapping from ColumnType and the index field list. The rest run
 * ReadSchema and UpdateSchema against FakeDBSchema, which serves an in-memory catalogue, records
 * each statement and can refuse those that start with a given prefix by throwing DbError. Each
 * updateSchema row starts from upToDateCatalogue, applies its change, then compares the recorded
 * statements and whether DbError escaped.
 */
#include "application_schema.h"
#include "db_schema.h"
#include "engine/DbError.h"

#include <QtTest>

#include <functional>

namespace
{

// The entry text, followed by "/Name" when the description's own Name differs from it.
QString entryName(const QString &text, const QString &name)
{
    // For example, text "catid" with name "catid" gives "catid", while a key "x" over a
    // description named "Y" gives "x/Y", so a test can see when the key and the stored Name
    // differ.
    return text == name ? text : text + QLatin1Char('/') + name;
}

// One line per column ("name kind size") or index ("name: fields"), in list order.
QStringList describeFields(const TTableStructure &table)
{
    QStringList lines;
    for (int i = 0; i < table.Fields.Count(); ++i) {
        const TFieldDescription &field = *table.Fields.Objects(i);
        // The kind is printed as its integer value, so "name 6 31" reads as kind 6 (text, per the
        // legend in applicationSchema_data) with size 31.
        lines << QStringLiteral("%1 %2 %3")
                     .arg(entryName(table.Fields.Strings(i), field.Name))
                     .arg(field.Kind)
                     .arg(field.Size);
        // Precision gets its own line only when it is non-zero, so most expected lists carry none
        // and "name precision 2" shows up only for the field built with precision 2.
        if (field.Precision != 0)
            lines << QStringLiteral("%1 precision %2").arg(field.Name).arg(field.Precision);
    }
    return lines;
}

QStringList describeIndexes(const TTableStructure &table)
{
    QStringList lines;
    for (int i = 0; i < table.Indexes.Count(); ++i) {
        const TIndexDescription &index = *table.Indexes.Objects(i);
        // The key comes first and the Fields string follows exactly as stored, separators
        // included.
        lines << entryName(table.Indexes.Strings(i), index.Name) + QStringLiteral(": ") + index.Fields;
    }
    return lines;
}

// A database catalogue served from memory; every statement is recorded, none is applied.
struct FakeColumn {
    QString name;
    TColumnKind kind;
    int size = 0;
    int precision = 0;
};
struct FakeIndex {
    QString name;
    QString fields;
};
struct FakeTable {
    QString name;
    QVector<FakeColumn> columns;
    QVector<FakeIndex> indexes;

    // Matches names exactly, case included, and returns the first hit or nullptr; the row lambdas
    // dereference the result directly, so they only name columns that exist.
    FakeColumn *column(const QString &columnName)
    {
        for (FakeColumn &c : columns) {
            if (c.name == columnName)
                return &c;
        }
        return nullptr;
    }
};
using FakeCatalogue = QVector<FakeTable>;

// Exact, case-sensitive lookup of the first table with that name; returns nullptr when there is
// none.
FakeTable *tableOf(FakeCatalogue &catalogue, const QString &name)
{
    for (FakeTable &table : catalogue) {
        if (table.name == name)
            return &table;
    }
    return nullptr;
}

// What a database made by the current program reports: the application schema plus each table's
// primary key index.
FakeCatalogue upToDateCatalogue()
{
    FakeCatalogue catalogue;
    const TApplicationSchema schema;
    for (int t = 0; t < schema.Tables.Count(); ++t) {
        const TTableStructure &structure = *schema.Tables.Objects(t);
        FakeTable table{structure.Name, {}, {}};
        for (int c = 0; c < structure.Fields.Count(); ++c) {
            const TFieldDescription &field = *structure.Fields.Objects(c);
            // Precision is always 0 here, so only rows that set it can give a column a precision.
            table.columns.append({field.Name, field.Kind, field.Size, 0});
            // Each counter column gets an index named "PrimaryKey", added before the schema's own
            // indexes. This makes transactions list PrimaryKey, tdate, catid, typeid, atid, which
            // is the order that the indexes[1], indexes[2] and removeLast edits in the rows depend
            // on.
            if (field.Kind == ckCounter)
                table.indexes.append({QStringLiteral("PrimaryKey"), field.Name});
        }
        for (int x = 0; x < structure.Indexes.Count(); ++x) {
            const TIndexDescription &index = *structure.Indexes.Objects(x);
            table.indexes.append({index.Name, index.Fields});
        }
        catalogue.append(table);
    }
    return catalogue;
}

class FakeDBSchema final : public TDBSchema
{
public:
    // An empty failingStatement means that no statement is refused.
    FakeDBSchema(FakeCatalogue catalogue, QString failingStatement)
        : m_catalogue(std::move(catalogue)), m_failingStatement(std::move(failingStatement))
    {
    }

    int ExecuteSQL(const QString &statement) override
    {
        // The statement is recorded before the refusal check, so a refused statement still shows
        // up in statements(); that is why every failure row lists it.
        m_statements << statement;
        // Prefix match: "ALTER TABLE" refuses every ALTER, while "CREATE INDEX catid" refuses only
        // that index.
        if (!m_failingStatement.isEmpty() && statement.startsWith(m_failingStatement))
            throw DbError(QStringLiteral("refused: ") + statement);
        return 0;
    }
    QStringList GetTableNames() override
    {
        QStringList names;
        // Tables are listed in catalogue order with their stored letter case.
        for (const FakeTable &table : m_catalogue)
            names << table.name;
        return names;
    }
    void ReadFields(const QString &table, TUniStringList<TFieldDescription> &list) override
    {
        list.Clear();
        // tableOf is dereferenced without a check, so only names returned by GetTableNames may be
        // passed.
        for (const FakeColumn &c : tableOf(m_catalogue, table)->columns)
            list.AddObject(c.name, std::make_unique<TFieldDescription>(c.name, c.kind, c.size, c.precision));
    }
    void ReadIndexes(const QString &table, TUniStringList<TIndexDescription> &list) override
    {
        list.Clear();
        for (const FakeIndex &x : tableOf(m_catalogue, table)->indexes)
            list.AddObject(x.name.toLower(), std::make_unique<TIndexDescription>(x.name, x.fields));
    }

    const QStringList &statements() const { return m_statements; }

private:
    FakeCatalogue m_catalogue;
    QString m_failingStatement;
    QStringList m_statements;
};

using CatalogueChange = std::function<void(FakeCatalogue &)>;

// The nine statements expected for an empty database: each table's CREATE TABLE in schema order,
// followed by its own indexes. Index 1 is schedule, and indexes 2 to 4 are transactions and its
// tdate and catid indexes, which later rows pick out with [1] and mid(2, 3).
const QStringList emptyDatabaseStatements = {
    "CREATE TABLE categories (catid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (catid),name TEXT(31),"
    "typeid TINYINT,color TEXT(15),backcolor TEXT(15))",
    "CREATE TABLE schedule (atid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (atid),tnext DATETIME,"
    "tend DATETIME,stype TINYINT,inflow MONEY,outflow MONEY,catid INTEGER,typeid TINYINT,notes TEXT(50),"
    "hold TINYINT)",
    "CREATE TABLE transactions (tid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (tid),tdate DATETIME,"
    "inflow MONEY,outflow MONEY,catid INTEGER,typeid TINYINT,atid INTEGER,notes TEXT(51))",
    "CREATE INDEX tdate ON transactions (tdate)",
    "CREATE INDEX catid ON transactions (catid)",
    "CREATE INDEX typeid ON transactions (typeid)",
    "CREATE INDEX atid ON transactions (atid)",
    "CREATE TABLE budgets (bid COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (bid),catid INTEGER,ym INTEGER,"
    "amount MONEY)",
    "CREATE INDEX catmonth ON budgets (catid,ym)",
};

} // namespace

// Registers the std::function type so that addColumn<CatalogueChange> and QFETCH can hold it.
Q_DECLARE_METATYPE(CatalogueChange)

class TestSchema final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesAreStoredInLowerCase();
    void lookupsIgnoreCaseAndDuplicatesStay();
    // QtTest runs each slot that has a matching _data slot once per row that the _data slot adds.
    void applicationSchema_data();
    void applicationSchema();
    void fieldDefinition_data();
    void fieldDefinition();
    void columnKindOf_data();
    void columnKindOf();
    void indexFieldList();
    void readSchemaBuildsOneStructurePerTable();
    void updateSchema_data();
    void updateSchema();
};

void TestSchema::namesAreStoredInLowerCase()
{
    // Mixed-case names go in, so each check below shows which parts get lower-cased.
    auto table = std::make_unique<TTableStructure>(QStringLiteral("Categories"));
    table->AddField(QStringLiteral("CatID"), ckCounter);
    table->AddField(QStringLiteral("Name"), ckText, 31, 2);
    table->AddIndex(QStringLiteral("ByName"), QStringLiteral("Name,TypeID"));

    TSchema schema;
    const TTableStructure &added = schema.AddTable(std::move(table));
    // The list key is lower-cased while the structure's own Name stays as given.
    QCOMPARE(schema.Tables.Strings(0), QStringLiteral("categories"));
    QCOMPARE(added.Name, QStringLiteral("Categories")); // the structure keeps its own text
    // Field keys and names are both lower-case, so entryName prints one name; the counter keeps
    // the default size 0.
    QCOMPARE(describeFields(added), QStringList({"catid 1 0", "name 6 31", "name precision 2"}));
    QCOMPARE(describeIndexes(added), QStringList({"byname: name,typeid"}));

    const TIndexDescription index(QStringLiteral("IX"), QStringLiteral("A;B"));
    QCOMPARE(index.Name, QStringLiteral("ix"));
    QCOMPARE(index.Fields, QStringLiteral("a;b"));

    // A null table is refused with std::invalid_argument and leaves the list at one entry.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, schema.AddTable(nullptr));
    QCOMPARE(schema.Tables.Count(), 1);
}

void TestSchema::lookupsIgnoreCaseAndDuplicatesStay()
{
    TSchema schema;
    // Two fields and two tables differ only by case; both of each pair are kept rather than
    // merged.
    auto first = std::make_unique<TTableStructure>(QStringLiteral("t"));
    first->AddField(QStringLiteral("a"), ckInteger);
    first->AddField(QStringLiteral("A"), ckText, 5);
    schema.AddTable(std::move(first));
    schema.AddTable(std::make_unique<TTableStructure>(QStringLiteral("T")));

    QCOMPARE(schema.Tables.Count(), 2);
    // Lookup ignores case and returns the first entry, the lower-case "t" holding two fields.
    const TTableStructure *found = schema.Tables.Find(QStringLiteral("T"));
    QVERIFY(found);
    QCOMPARE(found->Fields.Count(), 2);
    QCOMPARE(found->Fields.Find(QStringLiteral("A"))->Kind, ckInteger); // the first of the two
}

void TestSchema::applicationSchema_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("fields");
    // Neither table lists a primary key index; that index exists only in what a database reports,
    // through upToDateCatalogue.
    QTest::addColumn<QStringList>("indexes");

    // kinds: 1 counter, 2 integer, 3 tinyint, 5 money, 6 text, 7 datetime
    QTest::newRow("categories") << 0 << "categories"
                                << QStringList{"catid 1 0", "name 6 31", "typeid 3 0", "color 6 15",
                                               "backcolor 6 15"}
                                << QStringList{};
    QTest::newRow("schedule") << 1 << "schedule"
                              << QStringList{"atid 1 0",   "tnext 7 0",   "tend 7 0",  "stype 3 0",
                                             "inflow 5 0", "outflow 5 0", "catid 2 0", "typeid 3 0",
                                             "notes 6 50", "hold 3 0"}
                              << QStringList{};
    QTest::newRow("transactions") << 2 << "transactions"
                                  << QStringList{"tid 1 0",   "tdate 7 0",  "inflow 5 0", "outflow 5 0",
                                                 "catid 2 0", "typeid 3 0", "atid 2 0",   "notes 6 51"}
                                  << QStringList{"tdate: tdate", "catid: catid", "typeid: typeid",
                                                 "atid: atid"};
    QTest::newRow("budgets") << 3 << "budgets" << QStringList{"bid 1 0", "catid 2 0", "ym 2 0", "amount 5 0"}
                             << QStringList{"catmonth: catid,ym"};
}

void TestSchema::applicationSchema()
{
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, indexes);

    const TApplicationSchema schema;
    // Exactly four tables, in the order given by position.
    QCOMPARE(schema.Tables.Count(), 4);
    QCOMPARE(schema.Tables.Strings(position), name);
    const TTableStructure &table = *schema.Tables.Objects(position);
    QCOMPARE(table.Name, name);
    QCOMPARE(describeFields(table), fields);
    QCOMPARE(describeIndexes(table), indexes);
}

void TestSchema::fieldDefinition_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("clause");
    // An unknown kind with size 0 is written as TEXT(10).
    QTest::newRow("unknown") << int(ckUnknown) << 0 << "col TEXT(10)";
    QTest::newRow("counter") << int(ckCounter) << 0 << "col COUNTER, CONSTRAINT PrimaryKey PRIMARY KEY (col)";
    // A size on a non-text kind does not appear in the clause.
    QTest::newRow("integer") << int(ckInteger) << 4 << "col INTEGER";
    QTest::newRow("tinyint") << int(ckTinyInt) << 0 << "col TINYINT";
    QTest::newRow("float") << int(ckFloat) << 0 << "col FLOAT";
    QTest::newRow("money") << int(ckMoney) << 0 << "col MONEY";
    QTest::newRow("text") << int(ckText) << 31 << "col TEXT(31)";
    QTest::newRow("datetime") << int(ckDateTime) << 0 << "col DATETIME";
}

void TestSchema::fieldDefinition()
{
    QFETCH(int, kind);
    QFETCH(int, size);
    QFETCH(QString, clause);
    // The name is given as "Col", but each expected clause uses "col", so the definition uses the
    // lower-cased name.
    const TFieldDescription column(QStringLiteral("Col"), TColumnKind(kind), size);
    QCOMPARE(TDBSchema::FieldDefinition(column), clause);
}

void TestSchema::columnKindOf_data()
{
    QTest::addColumn<ColumnType>("type");
    QTest::addColumn<int>("kind");
    QTest::newRow("text") << ColumnType::Text << int(ckText);
    QTest::newRow("small integer") << ColumnType::SmallInt << int(ckTinyInt);
    QTest::newRow("integer") << ColumnType::Integer << int(ckInteger);
    // Double maps to money, so a FLOAT read back from a database compares equal to a MONEY column;
    // ckFloat has no source type in this table.
    QTest::newRow("float and money") << ColumnType::Double << int(ckMoney);
    QTest::newRow("date") << ColumnType::DateTime << int(ckDateTime);
    QTest::newRow("counter") << ColumnType::AutoIncrement << int(ckCounter);
    QTest::newRow("other") << ColumnType::Other << int(ckUnknown);
}

void TestSchema::columnKindOf()
{
    QFETCH(ColumnType, type);
    QFETCH(int, kind);
    QCOMPARE(int(ColumnKindOf(type)), kind);
}

void TestSchema::indexFieldList()
{
    // Semicolon separators become commas, and a single name passes through unchanged.
    QCOMPARE(TSqliteDBSchema::IndexFieldList(QStringLiteral("tdate;catid;atid")),
             QStringLiteral("tdate,catid,atid"));
    QCOMPARE(TSqliteDBSchema::IndexFieldList(QStringLiteral("catid")), QStringLiteral("catid"));
}

void TestSchema::readSchemaBuildsOneStructurePerTable()
{
    FakeCatalogue catalogue = upToDateCatalogue();
    // The catalogue name's case is changed to check that ReadSchema keeps the case the database
    // reports.
    catalogue[0].name = QStringLiteral("Categories");
    FakeDBSchema database(catalogue, {});

    TUniStringList<TTableStructure> list;
    // A leftover entry proves that ReadSchema clears the list: the count must still be exactly 4.
    list.Add(QStringLiteral("stale")); // replaced, not appended to
    database.ReadSchema(list);

    QCOMPARE(list.Count(), 4);
    QCOMPARE(list.Strings(0), QStringLiteral("Categories"));
    const TTableStructure &transactions = *list.Objects(2);
    QCOMPARE(transactions.Name, QStringLiteral("transactions"));
    QCOMPARE(transactions.Fields.Count(), 8);
    // "primarykey: tid" comes from the lower-cased key from ReadIndexes and from the PrimaryKey
    // index that upToDateCatalogue places first.
    QCOMPARE(describeIndexes(transactions).first(), QStringLiteral("primarykey: tid"));
    // Reading the schema must not run any SQL.
    QVERIFY(database.statements().isEmpty());
}

void TestSchema::updateSchema_data()
{
    QTest::addColumn<CatalogueChange>("change");
    QTest::addColumn<QString>("failingStatement");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("throws");

    const auto unchanged = [](FakeCatalogue &) {};
    const auto empty = [](FakeCatalogue &catalogue) { catalogue.clear(); };

    QTest::newRow("empty database: nine statements")
        << CatalogueChange(empty) << QString() << emptyDatabaseStatements << false;

    QTest::newRow("up to date: nothing") << CatalogueChange(unchanged) << QString() << QStringList() << false;

    // Only text sizes are compared: schedule's notes already has the schema's size 50, so only
    // transactions' notes (schema size 51) is altered.
    QTest::newRow("transactions notes TEXT(50) widened, schedule notes TEXT(50) kept")
        << CatalogueChange([](FakeCatalogue &c) { tableOf(c, "transactions")->column("notes")->size = 50; })
        << QString() << QStringList{"ALTER TABLE transactions ALTER COLUMN notes TEXT(51)"} << false;

    // hold is schedule's last column, so removeLast drops it, and it is added back with its full
    // definition.
    QTest::newRow("missing hold added")
        << CatalogueChange([](FakeCatalogue &c) { tableOf(c, "schedule")->columns.removeLast(); })
        << QString() << QStringList{"ALTER TABLE schedule ADD COLUMN hold TINYINT"} << false;

    // An absent index is only created; no DROP is issued first.
    QTest::newRow("missing index atid created without drop")
        << CatalogueChange([](FakeCatalogue &c) { tableOf(c, "transactions")->indexes.removeLast(); })
        << QString() << QStringList{"CREATE INDEX atid ON transactions (atid)"} << false;

    // indexes[2] is catid, after PrimaryKey and tdate; a field list that differs makes it drop and
    // create again.
    QTest::newRow("index catid on another column re-created")
        << CatalogueChange([](FakeCatalogue &c) { tableOf(c, "transactions")->indexes[2].fields = "typeid"; })
        << QString()
        << QStringList{"DROP INDEX catid ON transactions", "CREATE INDEX catid ON transactions (catid)"}
        << false;

    // An extra column in the field list also counts as a difference.
    QTest::newRow("index over two columns re-created")
        << CatalogueChange(
               [](FakeCatalogue &c) { tableOf(c, "transactions")->indexes[1].fields = "tdate,tid"; })
        << QString()
        << QStringList{"DROP INDEX tdate ON transactions", "CREATE INDEX tdate ON transactions (tdate)"}
        << false;

    QTest::newRow("FLOAT inflow reads as money: untouched") << CatalogueChange([](FakeCatalogue &c) {
        tableOf(c, "schedule")->column("inflow")->kind = ColumnKindOf(ColumnType::Double);
    }) << QString() << QStringList() << false;

    // Precision 19 everywhere and size 8 on every non-text column still yield no statements,
    // because only text sizes are compared.
    QTest::newRow("sizes of other kinds and precision never compared")
        << CatalogueChange([](FakeCatalogue &c) {
               for (FakeColumn &column : tableOf(c, "transactions")->columns) {
                   column.precision = 19;
                   if (column.kind != ckText)
                       column.size = 8;
               }
           })
        << QString() << QStringList() << false;

    QTest::newRow("names in other letter case match") << CatalogueChange([](FakeCatalogue &c) {
        c[0].name = "Categories";
        c[0].columns[1].name = "Name";
        // c[2] is transactions, and its indexes[2] is the catid index.
        c[2].indexes[2].name = "CatID";
    }) << QString() << QStringList() << false;

    QTest::newRow("unknown table, column and index untouched") << CatalogueChange([](FakeCatalogue &c) {
        // Tables, columns and indexes that are missing from the schema are never dropped.
        c.append({"budget_notes", {{"id", ckCounter}, {"text", ckUnknown}}, {}});
        c[0].columns.append(FakeColumn{"memo", ckUnknown});
        c[0].indexes.append(FakeIndex{"byname", "name"});
    }) << QString() << QStringList() << false;

    // An unknown kind differs from text, so the column is altered to the schema's definition.
    QTest::newRow("unmodelled column type altered to the schema's") << CatalogueChange([](FakeCatalogue &c) {
        tableOf(c, "schedule")->column("notes")->kind = ckUnknown;
    }) << QString() << QStringList{"ALTER TABLE schedule ALTER COLUMN notes TEXT(50)"}
                                                                    << false;

    // removeAt(1) removes schedule, which has no indexes, so its CREATE TABLE is the only
    // statement.
    QTest::newRow("only schedule missing: created, rest untouched")
        << CatalogueChange([](FakeCatalogue &c) { c.removeAt(1); }) << QString()
        << QStringList{emptyDatabaseStatements[1]} << false;

    QTest::newRow("walk order: columns before indexes, tables in schema order")
        << CatalogueChange([](FakeCatalogue &c) {
               tableOf(c, "transactions")->indexes.removeLast();
               tableOf(c, "transactions")->column("notes")->size = 50;
               tableOf(c, "categories")->columns.removeLast();
           })
        << QString()
        << QStringList{"ALTER TABLE categories ADD COLUMN backcolor TEXT(15)",
                       "ALTER TABLE transactions ALTER COLUMN notes TEXT(51)",
                       "CREATE INDEX atid ON transactions (atid)"}
        << false;

    // Failures.
    QTest::newRow("failed CREATE TABLE is swallowed, the walk goes on")
        << CatalogueChange(empty) << QString("CREATE TABLE categories") << emptyDatabaseStatements << false;

    // transactions is created again; refusing its catid index skips typeid and atid, but the walk
    // ends without a throw.
    QTest::newRow("failed index of a new table stops that table only")
        << CatalogueChange([](FakeCatalogue &c) { c.removeAt(2); }) << QString("CREATE INDEX catid")
        << emptyDatabaseStatements.mid(2, 3) << false;

    // A refused DROP INDEX does not stop the CREATE INDEX or raise an error.
    QTest::newRow("failed drop is ignored, index still created")
        << CatalogueChange([](FakeCatalogue &c) { tableOf(c, "transactions")->indexes[2].fields = "typeid"; })
        << QString("DROP INDEX")
        << QStringList{"DROP INDEX catid ON transactions", "CREATE INDEX catid ON transactions (catid)"}
        << false;

    // A refused ALTER escapes as DbError, so the missing atid index is never created.
    QTest::newRow("failed ALTER COLUMN ends the walk") << CatalogueChange([](FakeCatalogue &c) {
        tableOf(c, "transactions")->column("notes")->size = 50;
        tableOf(c, "transactions")->indexes.removeLast();
    }) << QString("ALTER TABLE") << QStringList{"ALTER TABLE transactions ALTER COLUMN notes TEXT(51)"}
                                                       << true;

    QTest::newRow("failed ADD COLUMN ends the walk") << CatalogueChange([](FakeCatalogue &c) {
        tableOf(c, "schedule")->columns.removeLast();
        tableOf(c, "transactions")->indexes.removeLast();
    }) << QString("ALTER TABLE") << QStringList{"ALTER TABLE schedule ADD COLUMN hold TINYINT"}
                                                     << true;

    // After removeAt(1) drops tdate, removeLast still drops atid; refusing tdate throws before
    // atid would be created.
    QTest::newRow("failed CREATE INDEX ends the walk") << CatalogueChange([](FakeCatalogue &c) {
        tableOf(c, "transactions")->indexes.removeAt(1);
        tableOf(c, "transactions")->indexes.removeLast();
    }) << QString("CREATE INDEX tdate") << QStringList{"CREATE INDEX tdate ON transactions (tdate)"}
                                                       << true;
}

void TestSchema::updateSchema()
{
    QFETCH(CatalogueChange, change);
    QFETCH(QString, failingStatement);
    QFETCH(QStringList, statements);
    QFETCH(bool, throws);

    FakeCatalogue catalogue = upToDateCatalogue();
    change(catalogue);
    FakeDBSchema database(catalogue, failingStatement);
    const TApplicationSchema schema;

    bool thrown = false;
    // Only DbError is caught; any other exception fails the test.
    try {
        database.UpdateSchema(schema);
    } catch (const DbError &) {
        thrown = true;
    }
    // Statements are compared even after a throw, so the work done before the failure is checked
    // too.
    QCOMPARE(database.statements(), statements);
    QCOMPARE(thrown, throws);
}

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
