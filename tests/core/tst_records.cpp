/*
 * Tests TUniStringList, a list of texts in which each entry may carry an object that the list
 * either owns or only points to, and also tests the TypeText lookup. Counted keeps a static count
 * of live instances, and init resets it before each test. That lets each test check exactly which
 * objects Add, Delete, Clear, ClearKeepingObjects and list destruction free, and which they leave
 * alone. The remaining tests cover the case-insensitive stable Sort, IndexOf and Find, and the
 * std::out_of_range thrown for indices outside the list.
 */
#include "model.h"

#include <QtTest>

namespace
{

// Counts live instances so the tests can see exactly which objects a list frees.
struct Counted {
    // A default-built instance keeps value 0; Add is expected to create one of these for each new
    // entry.
    Counted() { ++live; }
    explicit Counted(int v) : value(v) { ++live; }
    // Copying is deleted, so no hidden copy can change the count; the list has to hold its objects
    // by pointer.
    Counted(const Counted &) = delete;
    Counted &operator=(const Counted &) = delete;
    ~Counted() { --live; }

    int value = 0;
    // Shared by every instance; tests compare it with the number of objects they expect to be
    // alive.
    static int live;
};
int Counted::live = 0;

// Collects the entry texts in list order, so a test can check the whole order with one QStringList
// comparison.
QStringList texts(const TUniStringList<Counted> &list)
{
    QStringList result;
    for (int i = 0; i < list.Count(); ++i)
        result << list.Strings(i);
    return result;
}

} // namespace

class TestRecords final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt calls init before every test function, so each test starts counting from zero.
    void init() { Counted::live = 0; }

    void typeText_data();
    void typeText();
    void addMakesAnEmptyObject();
    void deleteFreesOnlyThatObject();
    void clearFreesOwnedButNeverReferences();
    void clearKeepingObjectsFreesNone();
    void destructionFreesOwnedObjects();
    void typedListPatternNeverFreesTwice();
    void sortIgnoresCase();
    void indexOfIgnoresCaseAndFindsFirst();
    void badIndexThrows();
};

void TestRecords::typeText_data()
{
    // Codes 1 and 2 have texts; code 3 and every code outside 1..3 are expected to give an empty
    // string.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("expense") << 1 << "Expense";
    QTest::newRow("income") << 2 << "Income";
    QTest::newRow("refund shows empty") << 3 << "";
    QTest::newRow("zero") << 0 << "";
    QTest::newRow("four") << 4 << "";
    QTest::newRow("negative") << -1 << "";
}

void TestRecords::typeText()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(TypeText(code), text);
}

// Add makes a fresh object for the entry: the text is the list's, the object knows nothing of it.
// (What a fresh transaction or schedule stores is shown where they are written.)
void TestRecords::addMakesAnEmptyObject()
{
    TUniStringList<TCategory> categories;
    categories.Add(QStringLiteral("x"));
    QCOMPARE(categories.Strings(0), QStringLiteral("x"));
    // The entry text is "x", yet Name stays empty and every numeric field starts at zero.
    const TCategory &category = *categories.Objects(0);
    QCOMPARE(category.Id, 0);
    QVERIFY(category.Name.isEmpty());
    QCOMPARE(category.TypeId, 0);
    QCOMPARE(category.Color, 0);
    QCOMPARE(category.BackColor, 0);
}

void TestRecords::deleteFreesOnlyThatObject()
{
    TUniStringList<Counted> list;
    list.Add(QStringLiteral("a"));
    // AddObject takes the unique_ptr over; InsertObject at 0 then puts "c" before the two added
    // entries.
    list.AddObject(QStringLiteral("b"), std::make_unique<Counted>(2));
    list.InsertObject(0, QStringLiteral("c"), std::make_unique<Counted>(3));
    QCOMPARE(texts(list), QStringList({"c", "a", "b"}));
    QCOMPARE(Counted::live, 3);

    // Index 1 is "a", whose object Add created; only that object is freed, so live drops from 3 to
    // 2.
    list.Delete(1);
    QCOMPARE(Counted::live, 2);
    QCOMPARE(texts(list), QStringList({"c", "b"}));
    QCOMPARE(list.Objects(0)->value, 3);
    QCOMPARE(list.Objects(1)->value, 2);

    list.AddObject(QStringLiteral("empty"), nullptr); // an entry may carry no object
    // Deleting an entry whose object is null frees nothing, so live stays at 2.
    list.Delete(2);
    QCOMPARE(Counted::live, 2);
}

void TestRecords::clearFreesOwnedButNeverReferences()
{
    Counted elsewhere(7);
    TUniStringList<Counted> list;
    list.Add(QStringLiteral("owned"));
    list.AddReference(QStringLiteral("shared"), &elsewhere);
    list.InsertReference(0, QStringLiteral("shared too"), &elsewhere);
    // After the insert at 0, the owned entry sits at index 1 and a reference sits at index 0.
    QVERIFY(list.OwnsObject(1));
    QVERIFY(!list.OwnsObject(0));
    QCOMPARE(Counted::live, 2);

    // Deleting a reference entry frees nothing: the list's own object and elsewhere are still the
    // two alive.
    list.Delete(0);
    QCOMPARE(Counted::live, 2);
    // Clear frees the one owned object (live goes from 2 to 1) and leaves the referred object
    // intact, which value 7 confirms.
    list.Clear();
    QCOMPARE(list.Count(), 0);
    QCOMPARE(Counted::live, 1);
    QCOMPARE(elsewhere.value, 7);
}

void TestRecords::clearKeepingObjectsFreesNone()
{
    Counted elsewhere;
    TUniStringList<Counted> list;
    list.AddReference(QStringLiteral("shared"), &elsewhere);
    list.AddObject(QStringLiteral("owned"), std::make_unique<Counted>(5));
    QCOMPARE(Counted::live, 2);

    // The list is emptied, but its owned object comes back to the caller instead of being freed;
    // the reference is not returned, so the vector holds exactly the object with value 5.
    auto released = list.ClearKeepingObjects();
    QCOMPARE(list.Count(), 0);
    QCOMPARE(Counted::live, 2);
    QCOMPARE(int(released.size()), 1);
    QCOMPARE(released.front()->value, 5);

    // Only destroying the returned pointers frees that object.
    released.clear();
    QCOMPARE(Counted::live, 1);
}

void TestRecords::destructionFreesOwnedObjects()
{
    Counted elsewhere;
    {
        // Two Add entries create two owned objects; with the outside one that makes 3, and leaving
        // the scope frees just the two owned ones.
        TUniStringList<Counted> list;
        list.Add(QStringLiteral("a"));
        list.Add(QStringLiteral("b"));
        list.AddReference(QStringLiteral("c"), &elsewhere);
        QCOMPARE(Counted::live, 3);
    }
    QCOMPARE(Counted::live, 1);
}

// The category lists: one list owns every category, a typed list owns only its two sentinels and
// refers to the shared categories. Rebuilding and destroying them in either order frees each object once.
void TestRecords::typedListPatternNeverFreesTwice()
{
    // The same scenario runs twice, once freeing the owning list before the typed one and once
    // after it.
    for (bool ownerFirst : {true, false}) {
        Counted::live = 0;
        {
            auto all = std::make_unique<TUniStringList<Counted>>();
            auto typed = std::make_unique<TUniStringList<Counted>>();
            for (int rebuild = 0; rebuild < 2; ++rebuild) {
                // Clearing all frees the shared objects; then the typed list's first and last
                // entries, its owned sentinels, are deleted by position. What remains are
                // references only, so ClearKeepingObjects returns nothing and live is 0. On the
                // first round typed is empty and both Count checks skip their deletes.
                all->Clear();
                if (typed->Count() > 0)
                    typed->Delete(0);
                if (typed->Count() > 0)
                    typed->Delete(typed->Count() - 1);
                QVERIFY(typed->ClearKeepingObjects().empty());
                QCOMPARE(Counted::live, 0);

                for (int id = 1; id <= 3; ++id) {
                    // AddObject returns the new index, which fetches the owned pointer that typed
                    // then refers to.
                    const int index = all->AddObject(QString::number(id), std::make_unique<Counted>(id));
                    typed->AddReference(QString::number(id), all->Objects(index));
                }
                // 3 shared objects plus these 2 owned sentinels give live 5.
                typed->InsertObject(0, QStringLiteral("Unknown"), std::make_unique<Counted>(0));
                typed->AddObject(QStringLiteral("Add new..."), std::make_unique<Counted>(-1));
                QCOMPARE(Counted::live, 5);
            }
            // With ownerFirst, the shared objects are freed while typed still refers to them;
            // typed must then free only its sentinels. The later all.reset() does nothing once all
            // is already null.
            if (ownerFirst)
                all.reset();
            typed.reset();
            all.reset();
        }
        QCOMPARE(Counted::live, 0);
    }
}

void TestRecords::sortIgnoresCase()
{
    TUniStringList<Counted> list;
    // Two pairs of names differ only in case; each object's value records its original position in
    // names.
    const QStringList names = {"banana", "Apple", "cherry", "apple", "Banana"};
    for (int i = 0; i < names.size(); ++i)
        list.AddObject(names[i], std::make_unique<Counted>(i));

    list.Sort();
    // Equal names (ignoring case) keep their order; objects travel with their entries.
    QCOMPARE(texts(list), QStringList({"Apple", "apple", "banana", "Banana", "cherry"}));
    // Each value is an original index, so names[value] must be the text now beside that object.
    for (int i = 0; i < list.Count(); ++i)
        QCOMPARE(list.Strings(i), names[list.Objects(i)->value]);
    QCOMPARE(Counted::live, 5);
}

void TestRecords::indexOfIgnoresCaseAndFindsFirst()
{
    TUniStringList<Counted> list;
    list.AddObject(QStringLiteral("Food"), std::make_unique<Counted>(1));
    list.AddObject(QStringLiteral("food"), std::make_unique<Counted>(2));
    list.AddObject(QStringLiteral("Äpfel"), std::make_unique<Counted>(3));

    // "FOOD" matches both "Food" and "food"; the first, at index 0, wins, and Find returns its
    // object, value 1.
    QCOMPARE(list.IndexOf(QStringLiteral("FOOD")), 0);
    QCOMPARE(list.Find(QStringLiteral("fOOd"))->value, 1);
    // Case folding also covers non-ASCII letters: "äPFEL" finds "Äpfel".
    QCOMPARE(list.IndexOf(QStringLiteral("äPFEL")), 2);
    // A prefix is no match: a miss gives -1 from IndexOf and nullptr from Find, the empty string
    // included.
    QCOMPARE(list.IndexOf(QStringLiteral("Foo")), -1);
    QVERIFY(list.Find(QStringLiteral("")) == nullptr);
}

void TestRecords::badIndexThrows()
{
    TUniStringList<Counted> list;
    list.Add(QStringLiteral("a"));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.Strings(1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.Objects(-1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.Delete(1));
    // With one entry, inserting at index 2 throws as well.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.InsertObject(2, QStringLiteral("b"), nullptr));
    // The failed calls leave the list with its one entry and its one owned object.
    QCOMPARE(list.Count(), 1);
    QCOMPARE(Counted::live, 1);
}

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
