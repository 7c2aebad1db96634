// The category catalogue of the data module: the three lists, their lookups, and creating, changing,
// deleting and counting categories in the database.
#include "DataModuleFixture.h"

#include "colors.h"
#include "dates.h"
#include "engine/DbError.h"

#include <QTest>

namespace {

// Collects the display text of every entry in list order, sentinels included, so a whole list can
// be checked with one QCOMPARE against a QStringList.
QStringList names(const TUniStringList<TCategory> &list)
{
    QStringList result;
    for (int i = 0; i < list.Count(); ++i)
        result << list.Strings(i);
    return result;
}

// Turns a value into an SQL literal. An invalid or null QVariant gives the bare word NULL;
// anything else is quoted, with each single quote doubled, so Bob's becomes 'Bob''s'.
QString sqlText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    QString text = value.toString();
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// Inserts a category row by SQL and returns its key.
int insertCategory(DataModuleFixture &f, const QString &name, const QVariant &typeId, const QVariant &color = {},
                   const QVariant &backColor = {})
{
    // The type id is written unquoted, as a number or as NULL, while the name and both colours go
    // through sqlText. That lets data rows store a category whose type column is NULL.
    f.exec(QStringLiteral("INSERT INTO categories (name, typeid, color, backcolor) VALUES (%1, %2, %3, %4)")
               .arg(sqlText(name), typeId.isNull() ? QStringLiteral("NULL") : typeId.toString(), sqlText(color),
                    sqlText(backColor)));
    // The key is read back as the largest catid after the insert, so this relies on each new row
    // getting a larger key than every earlier one.
    return f.dm->ExecScalar(QStringLiteral("SELECT max(catid) FROM categories")).toInt();
}

QVariant column(DataModuleFixture &f, int key, const QString &name)
{
    // The column name is pasted into the statement as is, so only the fixed column names used
    // below are passed here.
    return f.dm->ExecScalar(QStringLiteral("SELECT %1 FROM categories WHERE catid=%2").arg(name).arg(key));
}

bool isNull(const QVariant &value)
{
    // A read-back column counts as empty both when the scalar query gives no value and when the
    // column holds SQL NULL.
    return !value.isValid() || value.isNull();
}

int categoryRows(DataModuleFixture &f)
{
    // Counts rows directly in the table, apart from the loaded lists, so a write that failed or
    // was refused can be told from a list that simply was not reloaded.
    return f.dm->ExecScalar(QStringLiteral("SELECT count(*) FROM categories")).toInt();
}

// One category to insert for listsAfterLoad; typeId may be a null QVariant to store NULL in the
// type column.
struct CategoryRow
{
    QString name;
    QVariant typeId;
};

} // namespace

// QTest data columns can hold QList<CategoryRow> only once it is registered as a metatype.
Q_DECLARE_METATYPE(QList<CategoryRow>)

class TestCategories final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsAfterLoad_data();
    void listsAfterLoad();
    void lookups();
    void fillTransactionTakesTheKeyAtTheIndex_data();
    void fillTransactionTakesTheKeyAtTheIndex();
    void unreadableColourTextKeepsTheLoadGoing_data();
    void unreadableColourTextKeepsTheLoadGoing();
    void newCategoryWithoutColour();
    void newCategoryStoresTheChosenColourAndType();
    void newCategoryCreatesNothing_data();
    void newCategoryCreatesNothing();
    void namesAreStoredExactlyAsTyped_data();
    void namesAreStoredExactlyAsTyped();
    void overlongNameIsRefusedByTheStore();
    void updateCategoryWritesOnlyNameAndFill();
    void hasTransactionsLooksBeyondThePeriod();
    void deleteAndMoveWorkOnKeys();
    void closedConnection();
    void refreshCategoriesLocates_data();
    void refreshCategoriesLocates();
};

// Each row gives the categories to insert and the expected names of the expense, income and all
// lists. The typed lists always start with "Unknown" and end with "Add new...", even on an empty
// table. The all list has no such entries.
void TestCategories::listsAfterLoad_data()
{
    QTest::addColumn<QList<CategoryRow>>("rows");
    QTest::addColumn<QStringList>("expense");
    QTest::addColumn<QStringList>("income");
    QTest::addColumn<QStringList>("all");

    const QString unknown = QStringLiteral("Unknown");
    const QString addNew = QStringLiteral("Add new...");
    QTest::newRow("empty table") << QList<CategoryRow>{} << QStringList{unknown, addNew} << QStringList{unknown, addNew}
                                 << QStringList{};
    QTest::newRow("sorted without regard to case")
        << QList<CategoryRow>{{"banana", 1}, {"Apple", 1}, {"cherry", 1}}
        << QStringList{unknown, "Apple", "banana", "cherry", addNew} << QStringList{unknown, addNew}
        << QStringList{"Apple", "banana", "cherry"};
    // Type 3 rows go into the expense list, not the income list, and appear in the all list like
    // any other category.
    QTest::newRow("refund categories are expense categories")
        << QList<CategoryRow>{{"Salary", 2}, {"Returns", 3}, {"Food", 1}}
        << QStringList{unknown, "Food", "Returns", addNew} << QStringList{unknown, "Salary", addNew}
        << QStringList{"Food", "Returns", "Salary"};
    // Only types 1, 2 and 3 are listed anywhere. Rows with 7, 0 or NULL are in neither typed list
    // and are also left out of the all list.
    QTest::newRow("unknown type codes are in no list")
        << QList<CategoryRow>{{"Seven", 7}, {"Zero", 0}, {"Null", QVariant()}, {"Kept", 2}}
        << QStringList{unknown, addNew} << QStringList{unknown, "Kept", addNew} << QStringList{"Kept"};
}

void TestCategories::listsAfterLoad()
{
    // The rows are inserted by SQL behind the data module's back, so nothing is in the lists until
    // LoadCategories runs.
    QFETCH(QList<CategoryRow>, rows);
    DataModuleFixture f;
    for (const CategoryRow &row : rows)
        insertCategory(f, row.name, row.typeId);
    f.dm->categories().LoadCategories();
    // A second load must not double anything up.
    f.dm->categories().LoadCategories();

    QFETCH(QStringList, expense);
    QFETCH(QStringList, income);
    QFETCH(QStringList, all);
    QCOMPARE(names(f.dm->categories().expenseCategories()), expense);
    QCOMPARE(names(f.dm->categories().incomeCategories()), income);
    QCOMPARE(names(f.dm->categories().allCategories()), all);
    // A real category is the same object in its typed list and in the list of all categories.
    for (int i = 1; i < f.dm->categories().expenseCategories().Count() - 1; ++i) {
        const TCategory *category = f.dm->categories().expenseCategories().Objects(i);
        QCOMPARE(f.dm->categories().allCategories().Objects(f.dm->categories().IndexOfCategory(0, category->Id)), category);
    }
    // The income list always holds at least the two sentinels, so Count()-1 is a valid index. "Add
    // new..." carries key -1 and "Unknown" carries key 0.
    const TCategory *last = f.dm->categories().incomeCategories().Objects(f.dm->categories().incomeCategories().Count() - 1);
    QCOMPARE(last->Id, -1);
    QCOMPARE(f.dm->categories().incomeCategories().Objects(0)->Id, 0);
}

void TestCategories::lookups()
{
    DataModuleFixture f;
    const int food = insertCategory(f, QStringLiteral("Food"), 1, {}, QStringLiteral("$04FFCC99"));
    const int salary = insertCategory(f, QStringLiteral("Salary"), 2);
    const int gone = insertCategory(f, QStringLiteral("Gone"), 1);
    // "Gone" gets a key and is then deleted before loading, so the key belongs to no list. The
    // lookups below show what an unknown key yields.
    f.exec(QStringLiteral("DELETE FROM categories WHERE catid=%1").arg(gone));
    f.dm->categories().LoadCategories();
    Tdm &dm = *f.dm;

    // The sentinels are found by index and key, but never as categories.
    QCOMPARE(dm.categories().IndexOfCategory(1, 0), 0);
    QCOMPARE(dm.categories().IndexOfCategory(2, -1), dm.categories().incomeCategories().Count() - 1);
    QCOMPARE(dm.categories().IndexOfCategory(0, 0), -1);
    QCOMPARE(dm.categories().IndexOfCategory(7, food), -1);
    QCOMPARE(dm.categories().IndexOfCategory(3, food), 1);
    // FindCategory returns null for sentinel keys and for a category that lives in another type's
    // list, even though IndexOfCategory finds the sentinels.
    QVERIFY(!dm.categories().FindCategory(1, 0));
    QVERIFY(!dm.categories().FindCategory(2, -1));
    QVERIFY(!dm.categories().FindCategory(2, food));
    QCOMPARE(dm.categories().FindCategory(0, salary)->Name, QStringLiteral("Salary"));

    // The expense list is Unknown, Food, Add new..., so index 1 is Food, and Count() (3) and -1
    // are out of range. CategoryAt returns null for those and for a type without a list.
    QCOMPARE(dm.categories().CategoryAt(1, 1)->Id, food);
    QVERIFY(!dm.categories().CategoryAt(1, dm.categories().expenseCategories().Count()));
    QVERIFY(!dm.categories().CategoryAt(1, -1));
    QVERIFY(!dm.categories().CategoryAt(5, 0));
    // CategoryIdAt returns keys, sentinels included. The income list is Unknown, Salary, Add
    // new..., so index 2 gives -1 and index 3, past the end, gives 0.
    QCOMPARE(dm.categories().CategoryIdAt(2, 2), -1);
    QCOMPARE(dm.categories().CategoryIdAt(2, 3), 0);

    // For a key that is in no list, the name falls back to empty, the type to 0 and the fill
    // colour to clWindow. Food's stored text "$04FFCC99" is read as the hex value 0x04FFCC99.
    QCOMPARE(dm.categories().CategoryName(0, gone), QString());
    QCOMPARE(dm.categories().CategoryName(1, food), QStringLiteral("Food"));
    QCOMPARE(dm.categories().CategoryTypeId(0, salary), 2);
    QCOMPARE(dm.categories().CategoryTypeId(0, gone), 0);
    QCOMPARE(dm.categories().CategoryBackColor(0, food), TColor(0x04FFCC99));
    QCOMPARE(dm.categories().CategoryBackColor(0, salary), clWindow);
    QCOMPARE(dm.categories().CategoryBackColor(0, gone), clWindow);
}

void TestCategories::fillTransactionTakesTheKeyAtTheIndex_data()
{
    QTest::addColumn<int>("typeId");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected"); // category name, or a key in decimal

    // Lists: expense Unknown, Food, Refunds, Add new...; income Unknown, Salary, Add new...
    QTest::newRow("unknown") << 1 << 0 << "0";
    QTest::newRow("expense category") << 1 << 1 << "Food";
    QTest::newRow("refund uses the expense list") << 3 << 2 << "Refunds";
    QTest::newRow("income category") << 2 << 1 << "Salary";
    QTest::newRow("add new") << 2 << 2 << "-1";
    // The expense list has four entries (indexes 0..3), so index 4 is past the end. Past the end,
    // no selection and a type without a list all give key 0.
    QTest::newRow("past the end") << 1 << 4 << "0";
    QTest::newRow("no selection") << 1 << -1 << "0";
    QTest::newRow("type without a list") << 7 << 1 << "0";
}

void TestCategories::fillTransactionTakesTheKeyAtTheIndex()
{
    QFETCH(int, typeId);
    QFETCH(int, index);
    QFETCH(QString, expected);
    DataModuleFixture f;
    insertCategory(f, QStringLiteral("Food"), 1);
    insertCategory(f, QStringLiteral("Refunds"), 3);
    insertCategory(f, QStringLiteral("Salary"), 2);
    f.dm->categories().LoadCategories();

    bool isKey = false;
    // "0" and "-1" parse as numbers and are used as keys directly. Any other text is a category
    // name whose key is read from the table, since the database assigns the keys.
    int key = expected.toInt(&isKey);
    if (!isKey)
        key = f.dm->ExecScalar(QStringLiteral("SELECT catid FROM categories WHERE name='%1'").arg(expected)).toInt();
    TTransaction transaction;
    // Only CategoryId is checked. The other arguments are fixed values that do not take part in
    // choosing the key.
    f.dm->transactions().FillTransaction(transaction, typeId, 40000.0, index, 12.5, QStringLiteral("n"));
    QCOMPARE(transaction.CategoryId, key);
}

// Colours are stored as text: a colour identifier in any letter case, hex with a leading $, or
// decimal. Null, blank or unreadable text falls back to clWindowText for the outline and clWindow
// for the fill. Each column falls back on its own, as the "damaged" rows show.
void TestCategories::unreadableColourTextKeepsTheLoadGoing_data()
{
    QTest::addColumn<QVariant>("color");
    QTest::addColumn<QVariant>("backColor");
    QTest::addColumn<TColor>("expectedColor");
    QTest::addColumn<TColor>("expectedBackColor");

    const QVariant null;
    QTest::newRow("both null") << null << null << clWindowText << clWindow;
    QTest::newRow("both empty") << QVariant("") << QVariant("  ") << clWindowText << clWindow;
    QTest::newRow("identifier in any case") << QVariant("CLRED") << QVariant("clwindow") << clRed << clWindow;
    QTest::newRow("hex and decimal") << QVariant("$00FF0000") << QVariant("-16777211") << clBlue << clWindow;
    QTest::newRow("group colour") << null << QVariant("$04FFCC99") << clWindowText << TColor(0x04FFCC99);
    QTest::newRow("damaged fill") << QVariant("clNavy") << QVariant("pinkish") << clNavy << clWindow;
    QTest::newRow("damaged outline") << QVariant("$GG") << QVariant("clAqua") << clWindowText << clAqua;
    // "12abc" and "$123456789" (nine hex digits) are both expected to be unreadable, so both
    // columns fall back to their defaults.
    QTest::newRow("both damaged") << QVariant("12abc") << QVariant("$123456789") << clWindowText << clWindow;
}

void TestCategories::unreadableColourTextKeepsTheLoadGoing()
{
    QFETCH(QVariant, color);
    QFETCH(QVariant, backColor);
    QFETCH(TColor, expectedColor);
    QFETCH(TColor, expectedBackColor);
    DataModuleFixture f;
    insertCategory(f, QStringLiteral("Before"), 1, QStringLiteral("clLime"), QStringLiteral("clYellow"));
    // The row under test sits between two rows with good colours. A bad value must neither stop
    // the load nor change the colours read for the rows around it.
    const int key = insertCategory(f, QStringLiteral("Middle"), 1, color, backColor);
    insertCategory(f, QStringLiteral("After"), 1, {}, QStringLiteral("clSilver"));
    f.dm->categories().LoadCategories();

    // The list is sorted by name, so After is at index 1 and Before at index 2, whatever order the
    // rows were inserted in.
    QCOMPARE(names(f.dm->categories().expenseCategories()), QStringList({"Unknown", "After", "Before", "Middle", "Add new..."}));
    const TCategory *category = f.dm->categories().FindCategory(1, key);
    QVERIFY(category);
    QCOMPARE(category->Color, expectedColor);
    QCOMPARE(category->BackColor, expectedBackColor);
    QCOMPARE(f.dm->categories().expenseCategories().Objects(1)->BackColor, clSilver);
    QCOMPARE(f.dm->categories().expenseCategories().Objects(2)->Color, clLime);
}

void TestCategories::newCategoryWithoutColour()
{
    DataModuleFixture f;
    TCategory offered;
    // NewCategory shows the editor through the fixture's prompt hook. The hook first copies what
    // it was offered, then names the category and returns true to save it.
    f.prompts.categoryEditor = [&offered](TCategory &category) {
        offered = category;
        category.Name = QStringLiteral("Books");
        return true;
    };
    const int key = f.dm->categories().NewCategory(1);

    QVERIFY(key > 0);
    // The editor is offered a blank name with the default outline and fill colours.
    QCOMPARE(offered.Name, QString());
    QCOMPARE(offered.Color, clWindowText);
    QCOMPARE(offered.BackColor, clWindow);
    QCOMPARE(column(f, key, QStringLiteral("name")).toString(), QStringLiteral("Books"));
    QCOMPARE(column(f, key, QStringLiteral("typeid")).toInt(), 1);
    // The default fill is stored as the identifier text "clWindow", while the outline column stays
    // NULL.
    QCOMPARE(column(f, key, QStringLiteral("backcolor")).toString(), QStringLiteral("clWindow"));
    QVERIFY(isNull(column(f, key, QStringLiteral("color"))));
    // The lists were reloaded with the new category.
    const TCategory *loaded = f.dm->categories().FindCategory(1, key);
    QVERIFY(loaded);
    QCOMPARE(loaded->Color, clWindowText);
    QCOMPARE(loaded->BackColor, clWindow);
}

void TestCategories::newCategoryStoresTheChosenColourAndType()
{
    DataModuleFixture f;
    // Returning true with a custom fill and outline shows which of the two NewCategory writes.
    f.prompts.categoryEditor = [](TCategory &category) {
        category.Name = QStringLiteral("Returns");
        category.BackColor = 0x04FFCC99;
        category.Color = clRed; // the outline is never stored
        return true;
    };
    const int key = f.dm->categories().NewCategory(3);

    // A fill with no identifier is stored as $ followed by eight hex digits.
    QCOMPARE(column(f, key, QStringLiteral("backcolor")).toString(), QStringLiteral("$04FFCC99"));
    QVERIFY(isNull(column(f, key, QStringLiteral("color"))));
    // A new type 3 category lands in the expense list at index 1 and is absent from the income
    // list. Its outline reads back as the default because the column is NULL.
    QCOMPARE(f.dm->categories().IndexOfCategory(1, key), 1);
    QCOMPARE(f.dm->categories().IndexOfCategory(2, key), -1);
    QCOMPARE(f.dm->categories().CategoryTypeId(0, key), 3);
    QCOMPARE(f.dm->categories().FindCategory(0, key)->Color, clWindowText);
}

void TestCategories::newCategoryCreatesNothing_data()
{
    QTest::addColumn<int>("typeId");
    QTest::addColumn<bool>("userSaves");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("dialogShown");

    // dialogShown says whether the editor must be reached. A cancel shows it and saves nothing.
    // Type 0, a negative type and a closed connection return -1 before any dialog is shown.
    QTest::newRow("cancelled") << 1 << false << true << true;
    QTest::newRow("type 0") << 0 << true << true << false;
    QTest::newRow("negative type") << -1 << true << true << false;
    QTest::newRow("closed connection") << 2 << true << false << false;
}

void TestCategories::newCategoryCreatesNothing()
{
    QFETCH(int, typeId);
    QFETCH(bool, userSaves);
    QFETCH(bool, connected);
    QFETCH(bool, dialogShown);
    DataModuleFixture f;
    insertCategory(f, QStringLiteral("Food"), 1);
    f.dm->categories().LoadCategories();
    bool shown = false;
    f.prompts.categoryEditor = [&](TCategory &category) {
        shown = true;
        category.Name = QStringLiteral("Never");
        return userSaves;
    };
    // Here NewCategory runs with the data sets and the connection closed, and must still return -1
    // rather than throw.
    if (!connected) {
        f.dm->CloseDataSets();
        f.dm->connection().close();
    }

    QCOMPARE(f.dm->categories().NewCategory(typeId), -1);
    QCOMPARE(shown, dialogShown);
    // The table and lists can only be read back while connected. They must still hold just Food.
    if (connected) {
        QCOMPARE(categoryRows(f), 1);
        QCOMPARE(names(f.dm->categories().expenseCategories()), QStringList({"Unknown", "Food", "Add new..."}));
    }
}

void TestCategories::namesAreStoredExactlyAsTyped_data()
{
    QTest::addColumn<QString>("name");

    // Each name contains characters that would change the meaning of SQL text built by pasting, so
    // the stored text must come back unchanged.
    QTest::newRow("quotes") << QStringLiteral("Bob's \"best\" bar");
    QTest::newRow("percent and underscore") << QStringLiteral("100% off_sale");
    QTest::newRow("statement") << QStringLiteral("'; DROP TABLE categories; --");
    QTest::newRow("keywords") << QStringLiteral("SELECT * FROM transactions");
    QTest::newRow("leading blank") << QStringLiteral(" Food");
    QTest::newRow("non-latin") << QStringLiteral("Café ☕ Ünïcode");
    // 31 characters is the longest name the store keeps; overlongNameIsRefusedByTheStore shows 32
    // is refused.
    QTest::newRow("exactly 31") << QString(31, QLatin1Char('x'));
}

void TestCategories::namesAreStoredExactlyAsTyped()
{
    QFETCH(QString, name);
    DataModuleFixture f;
    f.prompts.categoryEditor = [&name](TCategory &category) {
        category.Name = name;
        return true;
    };
    const int key = f.dm->categories().NewCategory(2);
    QVERIFY(key > 0);
    QCOMPARE(column(f, key, QStringLiteral("name")).toString(), name);
    QCOMPARE(f.dm->categories().CategoryName(2, key), name);

    // Renaming keeps the text as well.
    TCategory changed = *f.dm->categories().FindCategory(0, key);
    changed.Name = name + QStringLiteral("%");
    changed.Name = changed.Name.left(31);
    f.dm->categories().UpdateCategory(changed);
    QCOMPARE(column(f, key, QStringLiteral("name")).toString(), changed.Name);
    // The table list is compared so that a name read as a statement could not have dropped or
    // added a table.
    QCOMPARE(f.dm->connection().tableNames(),
             QStringList({"categories", "schedule", "transactions", "budgets", "blocksums"}));
}

void TestCategories::overlongNameIsRefusedByTheStore()
{
    // The dialog refuses such a name first; the store must not keep a cut or half-written row either.
    DataModuleFixture f;
    insertCategory(f, QStringLiteral("Food"), 1);
    f.dm->categories().LoadCategories();
    f.prompts.categoryEditor = [](TCategory &category) {
        category.Name = QString(32, QLatin1Char('y'));
        return true;
    };
    // A 32-character name makes NewCategory throw DbError. The row count and the loaded lists must
    // be unchanged afterwards.
    QVERIFY_THROWS_EXCEPTION(DbError, f.dm->categories().NewCategory(1));
    QCOMPARE(categoryRows(f), 1);
    QCOMPARE(names(f.dm->categories().expenseCategories()), QStringList({"Unknown", "Food", "Add new..."}));

    // The table data set is usable again afterwards.
    f.prompts.categoryEditor = [](TCategory &category) {
        category.Name = QStringLiteral("Fine");
        return true;
    };
    // A later insert must succeed, so the failed one cannot leave the table data set stuck in an
    // edit.
    QVERIFY(f.dm->categories().NewCategory(1) > 0);
    QCOMPARE(categoryRows(f), 2);
}

void TestCategories::updateCategoryWritesOnlyNameAndFill()
{
    DataModuleFixture f;
    // Food starts as type 3 with outline "clRed", so the values afterwards show which fields
    // UpdateCategory left alone.
    const int key = insertCategory(f, QStringLiteral("Food"), 3, QStringLiteral("clRed"), QStringLiteral("clWindow"));
    const int other = insertCategory(f, QStringLiteral("Other"), 2);
    f.dm->categories().LoadCategories();

    TCategory changed = *f.dm->categories().FindCategory(0, key);
    changed.Name = QStringLiteral("Groceries");
    changed.BackColor = 0x0499CCFF;
    changed.TypeId = 2;
    changed.Color = clBlue;
    f.dm->categories().UpdateCategory(changed);

    // Only the name and the fill are written, the fill as "$0499CCFF". TypeId 2 and Color clBlue
    // on the object are ignored, so the row keeps typeid 3 and "clRed". The other category's row
    // is untouched.
    QCOMPARE(column(f, key, QStringLiteral("name")).toString(), QStringLiteral("Groceries"));
    QCOMPARE(column(f, key, QStringLiteral("backcolor")).toString(), QStringLiteral("$0499CCFF"));
    QCOMPARE(column(f, key, QStringLiteral("typeid")).toInt(), 3);
    QCOMPARE(column(f, key, QStringLiteral("color")).toString(), QStringLiteral("clRed"));
    QCOMPARE(column(f, other, QStringLiteral("name")).toString(), QStringLiteral("Other"));

    // A category without a row changes nothing.
    changed.Id = 999;
    changed.Name = QStringLiteral("Ghost");
    f.dm->categories().UpdateCategory(changed);
    QCOMPARE(categoryRows(f), 2);
    QCOMPARE(f.dm->ExecScalar(QStringLiteral("SELECT count(*) FROM categories WHERE name='Ghost'")).toInt(), 0);
}

void TestCategories::hasTransactionsLooksBeyondThePeriod()
{
    DataModuleFixture f;
    const int old = insertCategory(f, QStringLiteral("Old"), 1);
    const int empty = insertCategory(f, QStringLiteral("Empty"), 1);
    // The only transaction is dated 2001, far before the June 2024 period set below.
    f.exec(QStringLiteral("INSERT INTO transactions (tdate, outflow, catid, typeid) VALUES (#2001-02-03#, 5, %1, 1)")
               .arg(old));
    f.dm->period().SetMonthPeriod(Dates::toDays(QDate(2024, 6, 15)));
    // Refreshing with a key leaves quCategories on that category's row. Its tcount for the period
    // is 0.
    f.dm->categories().RefreshCategories(old);

    // The period's totals show nothing for the category, but it has a transaction all the same.
    QCOMPARE(f.dm->categories().quCategories().value(QStringLiteral("catid")).toInt(), old);
    QCOMPARE(f.dm->categories().quCategories().value(QStringLiteral("tcount")).toDouble(), 0.0);
    // CategoryHasTransactions counts transactions over all dates, so Old has one, while Empty and
    // key 0 have none.
    QVERIFY(f.dm->categories().CategoryHasTransactions(old));
    QVERIFY(!f.dm->categories().CategoryHasTransactions(empty));
    QVERIFY(!f.dm->categories().CategoryHasTransactions(0));
}

void TestCategories::deleteAndMoveWorkOnKeys()
{
    DataModuleFixture f;
    const int food = insertCategory(f, QStringLiteral("Food"), 1);
    const int rent = insertCategory(f, QStringLiteral("Rent"), 1);
    f.exec(QStringLiteral("INSERT INTO transactions (tdate, outflow, catid, typeid) VALUES (#2024-01-02#, 5, %1, 1)")
               .arg(food));
    f.exec(
        QStringLiteral("INSERT INTO schedule (tnext, outflow, catid, typeid, stype) VALUES (#2024-02-01#, 9, %1, 1, 4)")
            .arg(rent));
    const int tid = f.dm->ExecScalar(QStringLiteral("SELECT max(tid) FROM transactions")).toInt();

    // SetTransactionCategory changes only the catid of the transaction with that tid, here from
    // Food to Rent.
    f.dm->categories().SetTransactionCategory(tid, rent);
    QCOMPARE(f.dm->ExecScalar(QStringLiteral("SELECT catid FROM transactions WHERE tid=%1").arg(tid)).toInt(), rent);

    // The lists are reloaded here before they are read. After the delete only Food is left in the
    // table.
    f.dm->categories().DeleteCategory(rent);
    f.dm->categories().LoadCategories();
    QCOMPARE(categoryRows(f), 1);
    QCOMPARE(names(f.dm->categories().allCategories()), QStringList({"Food"}));
    // Transactions and schedules keep the key of a deleted category.
    QCOMPARE(f.dm->ExecScalar(QStringLiteral("SELECT catid FROM schedule")).toInt(), rent);
    QCOMPARE(f.dm->ExecScalar(QStringLiteral("SELECT catid FROM transactions")).toInt(), rent);
    // Name lookups on the deleted key give an empty name, even though rows elsewhere still point
    // to it.
    QCOMPARE(f.dm->categories().CategoryName(0, rent), QString());
}

void TestCategories::closedConnection()
{
    // Every call below runs with the data sets and the connection closed. Each must return its
    // empty or fallback result instead of throwing.
    DataModuleFixture f;
    const int food = insertCategory(f, QStringLiteral("Food"), 1);
    f.exec(QStringLiteral("INSERT INTO transactions (tdate, catid, typeid) VALUES (#2024-01-02#, %1, 1)").arg(food));
    f.dm->categories().LoadCategories();
    f.dm->CloseDataSets();
    f.dm->connection().close();

    f.dm->categories().LoadCategories();
    // With no connection the load leaves only the sentinels in the typed lists and nothing in the
    // all list.
    QCOMPARE(names(f.dm->categories().expenseCategories()), QStringList({"Unknown", "Add new..."}));
    QCOMPARE(names(f.dm->categories().incomeCategories()), QStringList({"Unknown", "Add new..."}));
    QCOMPARE(f.dm->categories().allCategories().Count(), 0);
    QVERIFY(!f.dm->categories().CategoryHasTransactions(food));
    // ExecScalar gives an invalid QVariant when there is no connection.
    QVERIFY(!f.dm->ExecScalar(QStringLiteral("SELECT 1")).isValid());
    // Refresh, move and update must return quietly, and quCategories stays closed.
    f.dm->categories().RefreshCategories(food);
    f.dm->categories().SetTransactionCategory(1, food);
    TCategory category;
    category.Id = food;
    f.dm->categories().UpdateCategory(category);
    QVERIFY(!f.dm->categories().quCategories().isOpen());
}

void TestCategories::refreshCategoriesLocates_data()
{
    QTest::addColumn<int>("key");         // -1 none, 0 the current row, 1.. the n-th category
    QTest::addColumn<int>("expectedRow"); // row of quCategories afterwards

    // "no repositioning" and "missing category" both expect row 0. "current row" returns to Beta,
    // located before the refresh, and "given category" moves to Gamma's row.
    QTest::newRow("no repositioning") << -1 << 0;
    QTest::newRow("current row") << 0 << 1;
    QTest::newRow("given category") << 3 << 2;
    QTest::newRow("missing category") << 99 << 0;
}

void TestCategories::refreshCategoriesLocates()
{
    QFETCH(int, key);
    QFETCH(int, expectedRow);
    DataModuleFixture f;
    QList<int> keys;
    for (const char *name : {"Alpha", "Beta", "Gamma"})
        keys << insertCategory(f, QString::fromLatin1(name), 1);
    // Setting the period comes before locating in quCategories, and the locate must succeed on
    // Beta's key.
    f.dm->period().SetMonthPeriod(Dates::toDays(QDate(2024, 6, 15)));
    QVERIFY(f.dm->categories().quCategories().locate(QStringLiteral("catid"), keys[1]));
    // The requery count is taken here so that exactly one requery by RefreshCategories can be
    // checked.
    const int before = f.dm->categories().quCategories().requeryCount();
    // A row added meanwhile shows up after the requery.
    insertCategory(f, QStringLiteral("Delta"), 2);

    // Data values 1..3 are turned into the real keys of Alpha, Beta and Gamma. -1, 0 and 99 are
    // passed as they are.
    const int argument = key > 0 && key <= keys.size() ? keys[key - 1] : key;
    f.dm->categories().RefreshCategories(argument);
    QCOMPARE(f.dm->categories().quCategories().requeryCount(), before + 1);
    QCOMPARE(f.dm->categories().quCategories().recordCount(), 4);
    QCOMPARE(f.dm->categories().quCategories().recNo(), expectedRow);
    // The refresh must leave the data set's controls enabled again afterwards.
    QVERIFY(!f.dm->categories().quCategories().controlsDisabled());
}

// Runs the test class without creating a GUI application object.
QTEST_GUILESS_MAIN(TestCategories)
#include "tst_categories.moc"
