// The category dialog: its colour group, the opening state, the name rules and the colour choices.
#include "NamedChild.h"
#include "form_category.h"
#include "modal_results.h"
#include "model.h"
#include "widgets/ColorGrid.h"
#include "widgets/ColorSwatch.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Builds a colour in the form the grid stores it: RGBColor's value with 0x04000000 set over it.
// RGBColor keeps red in the lowest byte, so groupColor(153, 204, 255) is 0x04FFCC99, which
// ColorToString writes as "$04FFCC99".
constexpr TColor groupColor(int red, int green, int blue)
{
    return 0x04000000 | RGBColor(red, green, blue);
}

// The existing categories every case checks against: Food (expense), Salary (income), "Tax 10%".
class ExistingNames
{
public:
    // Types 1 and 2 are the expense and income types named above. "Tax 10%" carries a percent sign
    // so the duplicate message can be checked for a literal '%'.
    ExistingNames()
    {
        add(QStringLiteral("Food"), 1);
        add(QStringLiteral("Salary"), 2);
        add(QStringLiteral("Tax 10%"), 1);
    }
    const TUniStringList<TCategory> &list() const { return m_list; }

private:
    // The name is also the list's string key. The category is built on the heap and its unique_ptr
    // is moved into the list, which owns it from then on.
    void add(const QString &name, int type)
    {
        auto category = std::make_unique<TCategory>();
        category->Name = name;
        category->TypeId = type;
        m_list.AddObject(name, std::move(category));
    }
    TUniStringList<TCategory> m_list;
};

// A dialog opened on a category, with its messages recorded instead of shown.
struct OpenDialog
{
    // Members are built before this body runs, so names.list() is already filled when prepare
    // reads it. The sink takes the place of message boxes: each text the dialog would show is
    // appended to messages for the tests to compare.
    explicit OpenDialog(const TCategory &category)
    {
        dialog.setMessageSink([this](QWidget *, const QString &text) { messages << text; });
        dialog.prepare(category, names.list());
    }
    // Each accessor fetches one of the dialog's widgets by the given name string through child<T>,
    // on every call.
    QLineEdit *name() const { return child<QLineEdit>(dialog, "edName"); }
    QCheckBox *checkBox() const { return child<QCheckBox>(dialog, "CheckBox1"); }
    ColorSwatch *swatch() const { return child<ColorSwatch>(dialog, "Shape1"); }
    ColorGrid *grid() const { return child<ColorGrid>(dialog, "ColorGroup"); }
    QPushButton *ok() const { return child<QPushButton>(dialog, "btOk"); }

    // Declared before dialog, so the list is built before the dialog and destroyed after it.
    ExistingNames names;
    TfmCategory dialog;
    QStringList messages;
};

// Id 7 and TypeId 1 make an existing expense category. clWindow as the back colour is the "no
// colour" case (box clear, nothing marked) and clWindowText the plain outline.
TCategory category(const QString &name, TColor back = clWindow, TColor outline = clWindowText)
{
    TCategory result;
    result.Id = 7;
    result.TypeId = 1;
    result.Name = name;
    result.BackColor = back;
    result.Color = outline;
    return result;
}

} // namespace

class TestCategoryDialog final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void colourGroup();
    void openingState_data();
    void openingState();
    void nameRules_data();
    void nameRules();
    void colourChoices_data();
    void colourChoices();
    void cancelLeavesTheCategoryAlone();
};

void TestCategoryDialog::colourGroup()
{
    const QVector<TColor> colors = TfmCategory::GroupColors();
    // The 27 squares are three levels (153, 204, 255) of red, green and blue. The checks below
    // show red changing fastest, then green, then blue, so index = r + 3g + 9b with each level
    // counted 0..2. For example, index 21 is 0 + 3·1 + 9·2: red 153, green 204, blue 255.
    QCOMPARE(colors.size(), 27);
    QCOMPARE(colors.first(), groupColor(153, 153, 153));
    QCOMPARE(colors.at(1), groupColor(204, 153, 153));
    QCOMPARE(colors.at(3), groupColor(153, 204, 153));
    QCOMPARE(colors.at(9), groupColor(153, 153, 204));
    QCOMPARE(colors.last(), groupColor(255, 255, 255));
    // Index 21 as text: the 0x04 byte, then blue FF, green CC, red 99.
    QCOMPARE(ColorToString(colors.at(21)), QStringLiteral("$04FFCC99"));

    // Nine columns: each row of the grid holds one blue level.
    OpenDialog open(category(QStringLiteral("Food")));
    const ColorGrid &grid = *open.grid();
    QCOMPARE(grid.colors(), colors);
    QCOMPARE(grid.columnCount(), 9);
    // Square 9 lines up under square 0, while square 8 shares square 0's top. These are the two
    // edges of a nine-wide row.
    QCOMPARE(grid.squareRect(9).left(), grid.squareRect(0).left());
    QVERIFY(grid.squareRect(9).top() > grid.squareRect(8).bottom());
    QCOMPARE(grid.squareRect(8).top(), grid.squareRect(0).top());
    // 31 is the same limit quoted in nameRules' too-long message.
    QCOMPARE(TfmCategory::MaxNameLength(), 31);
}

void TestCategoryDialog::openingState_data()
{
    QTest::addColumn<TColor>("backColor");
    QTest::addColumn<bool>("ticked");
    // The grid's selected index, or -1 when no square is marked.
    QTest::addColumn<int>("marked");

    // clWindow means no colour, so the box is clear and nothing is marked; any other colour ticks
    // the box. A grid colour marks its own square, e.g. 9 for (153, 153, 204). A colour not in the
    // grid marks white, square 26; this includes clWhite, which lacks the 0x04 byte.
    QTest::newRow("no colour") << clWindow << false << -1;
    QTest::newRow("grid colour") << groupColor(153, 153, 204) << true << 9;
    QTest::newRow("white of the grid") << groupColor(255, 255, 255) << true << 26;
    QTest::newRow("colour outside the grid") << RGBColor(255, 0, 0) << true << 26;
    QTest::newRow("plain white is not the grid's") << clWhite << true << 26;
}

void TestCategoryDialog::openingState()
{
    QFETCH(TColor, backColor);
    QFETCH(bool, ticked);
    QFETCH(int, marked);
    // The name is opened with trailing blanks to show the edit keeps them as opened. clNavy shows
    // the swatch takes the outline unchanged.
    OpenDialog open(category(QStringLiteral("Food  "), backColor, clNavy));

    QCOMPARE(open.name()->text(), QStringLiteral("Food  "));
    QCOMPARE(open.checkBox()->isChecked(), ticked);
    // The swatch shows the opening colour even when it is not in the grid.
    QCOMPARE(open.swatch()->fill(), backColor);
    QCOMPARE(open.swatch()->outline(), clNavy);
    QCOMPARE(open.grid()->selectedIndex(), marked);

    open.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&open.dialog));
    // Once the dialog is on screen, the name field holds the focus.
    QCOMPARE(QApplication::focusWidget(), open.name());
}

void TestCategoryDialog::nameRules_data()
{
    // opened is the name when the dialog opens, typed is what the user enters, and message is the
    // one text the sink must receive, empty for none.
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved"); // empty: refused
    QTest::addColumn<QString>("message");

    // Texts as the user sees them, including the empty-name text's trailing semicolon. exists()
    // inserts the name as typed, not as stored.
    const QString empty = QStringLiteral("Category name should not be empty;");
    const auto exists = [](const QString &name) {
        return QStringLiteral("Category \"%1\" already exist. Please use existing category or enter new one.")
            .arg(name);
    };
    const QString tooLong = QStringLiteral("Category name should not be longer than 31 characters.");

    // As the rows show: trailing blanks and control characters are dropped first, and a name that
    // trims to nothing is empty. Duplicates are found case-insensitively across expense and
    // income. A leading blank is kept and makes a new name. The 31-character limit is checked
    // after trimming.
    QTest::newRow("empty") << ""
                           << ""
                           << "" << empty;
    QTest::newRow("only blanks") << "Food"
                                 << "   "
                                 << "" << empty;
    QTest::newRow("only control characters") << ""
                                             << "\t\r\n"
                                             << "" << empty;
    // Keeping the opened name, even with its trailing blanks, is accepted although Food is in the
    // list. A change of letter case alone is refused further down.
    QTest::newRow("unchanged") << "Food"
                               << "Food"
                               << "Food"
                               << "";
    QTest::newRow("opened with trailing blanks") << "Food  "
                                                 << "Food"
                                                 << "Food"
                                                 << "";
    QTest::newRow("rename") << "Food"
                            << "Groceries"
                            << "Groceries"
                            << "";
    QTest::newRow("trailing blanks and controls go") << ""
                                                     << "Groceries \t\n "
                                                     << "Groceries"
                                                     << "";
    QTest::newRow("only letter case differs") << "Food"
                                              << "FOOD"
                                              << "" << exists("FOOD");
    QTest::newRow("name of an income category") << ""
                                                << "salary"
                                                << "" << exists("salary");
    QTest::newRow("leading blank makes it another name") << ""
                                                         << " Food"
                                                         << " Food"
                                                         << "";
    // Duplicate of "Tax 10%". The '%' must reach the message untouched, not be taken as a
    // placeholder.
    QTest::newRow("percent in the message") << ""
                                            << "TAX 10%"
                                            << "" << exists("TAX 10%");
    QTest::newRow("31 characters") << "" << QString(31, QLatin1Char('n')) << QString(31, QLatin1Char('n')) << "";
    QTest::newRow("32 characters") << "" << QString(32, QLatin1Char('n')) << "" << tooLong;
    QTest::newRow("long only by its trailing blanks")
        << "" << QString(31, QLatin1Char('n')) + "    " << QString(31, QLatin1Char('n')) << "";
    // Quotes, semicolons and SQL words come back exactly as typed.
    QTest::newRow("quotes, percent and SQL as typed") << ""
                                                      << "Bob's \"bar\" 5%; DROP TABLE x"
                                                      << "Bob's \"bar\" 5%; DROP TABLE x"
                                                      << "";
}

void TestCategoryDialog::nameRules()
{
    QFETCH(QString, opened);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QFETCH(QString, message);
    // edited goes into the dialog and later into finish, so its Name shows whether anything was
    // written back.
    TCategory edited = category(opened);
    OpenDialog open(edited);
    open.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&open.dialog));
    open.name()->setText(typed);
    // Focus is moved off the name field first, so the later focus check shows the dialog put it
    // back.
    open.ok()->setFocus();

    // A real click, so the dialog runs its checks as for a user.
    QTest::mouseClick(open.ok(), Qt::LeftButton);

    // One click gives at most one message.
    QCOMPARE(open.messages, message.isEmpty() ? QStringList() : QStringList{message});
    if (saved.isEmpty()) {
        // Refused: the dialog stays open with result 0, finish reports false, and edited keeps the
        // opened name.
        QVERIFY(open.dialog.isVisible());
        QCOMPARE(open.dialog.result(), 0);
        QVERIFY(!open.dialog.finish(open.dialog.result(), edited));
        QCOMPARE(edited.Name, opened);
        // The empty-name case is not checked for focus. For the other refusals the name field must
        // have focus again.
        if (message != QStringLiteral("Category name should not be empty;"))
            QCOMPARE(QApplication::focusWidget(), open.name());
    } else {
        // Accepted: the dialog closes with ModalResult::Ok and finish writes the trimmed name into
        // edited.
        QVERIFY(!open.dialog.isVisible());
        QCOMPARE(open.dialog.result(), ModalResult::Ok);
        QVERIFY(open.dialog.finish(open.dialog.result(), edited));
        QCOMPARE(edited.Name, saved);
    }
}

void TestCategoryDialog::colourChoices_data()
{
    QTest::addColumn<TColor>("backColor");
    QTest::addColumn<QStringList>("steps"); // tick, clear, or the index of a square to click
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<int>("marked");
    QTest::addColumn<TColor>("saved");

    // The indices follow r + 3g + 9b from colourGroup. Peach (255, 204, 153) is 2 + 3 + 0 = 5, and
    // blue (153, 204, 255) is 0 + 3 + 18 = 21.
    const TColor white = groupColor(255, 255, 255);
    const TColor peach = groupColor(255, 204, 153); // index 5
    const TColor blue = groupColor(153, 204, 255);  // index 21
    // Ticking with no colour chooses white, square 26. Clearing keeps the marked square but saves
    // clWindow, and ticking again restores the marked square's colour. Clicking a square ticks the
    // box and marks it. A colour outside the grid is kept while ticked, with 26 marked, but
    // clearing still gives clWindow.
    QTest::newRow("tick a category without colour") << clWindow << QStringList{"tick"} << true << 26 << white;
    QTest::newRow("clear the box") << peach << QStringList{"clear"} << false << 5 << clWindow;
    QTest::newRow("clear and tick again") << peach << QStringList{"clear", "tick"} << true << 5 << peach;
    QTest::newRow("pick a square") << clWindow << QStringList{"21"} << true << 21 << blue;
    QTest::newRow("pick another square") << peach << QStringList{"21"} << true << 21 << blue;
    QTest::newRow("pick the marked square after clearing") << peach << QStringList{"clear", "5"} << true << 5 << peach;
    QTest::newRow("keep a colour outside the grid") << clRed << QStringList{} << true << 26 << clRed;
    QTest::newRow("clear a colour outside the grid") << clRed << QStringList{"clear"} << false << 26 << clWindow;
}

void TestCategoryDialog::colourChoices()
{
    QFETCH(TColor, backColor);
    QFETCH(QStringList, steps);
    QFETCH(bool, ticked);
    QFETCH(int, marked);
    QFETCH(TColor, saved);
    TCategory edited = category(QStringLiteral("Food"), backColor, clNavy);
    OpenDialog open(edited);
    open.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&open.dialog));

    for (const QString &step : steps) {
        if (step == QLatin1String("tick") || step == QLatin1String("clear")) {
            // The box must be clear before a tick and ticked before a clear, so every step is
            // checked as well as the end state.
            QCOMPARE(open.checkBox()->isChecked(), step != QLatin1String("tick"));
            // The click lands 6 pixels in from the left, halfway down the control.
            QTest::mouseClick(open.checkBox(), Qt::LeftButton, {}, QPoint(6, open.checkBox()->height() / 2));
        } else {
            // A number step clicks the centre of that square as squareRect reports it.
            QTest::mouseClick(open.grid(), Qt::LeftButton, {}, open.grid()->squareRect(step.toInt()).center());
        }
    }
    QCOMPARE(open.checkBox()->isChecked(), ticked);
    QCOMPARE(open.grid()->selectedIndex(), marked);
    // The swatch already shows the colour that OK will save.
    QCOMPARE(open.swatch()->fill(), saved);

    QTest::mouseClick(open.ok(), Qt::LeftButton);
    // finish gets the result of the OK click. It must copy the colour into edited while leaving
    // outline and name as they were.
    QVERIFY(open.dialog.finish(open.dialog.result(), edited));
    QCOMPARE(edited.BackColor, saved);
    QCOMPARE(edited.Color, clNavy);
    QCOMPARE(edited.Name, QStringLiteral("Food"));
}

void TestCategoryDialog::cancelLeavesTheCategoryAlone()
{
    const TColor peach = groupColor(255, 204, 153);
    TCategory edited = category(QStringLiteral("Food"), peach, clNavy);
    OpenDialog open(edited);
    open.dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&open.dialog));
    open.name()->setText(QStringLiteral("Groceries"));
    // Both fields are changed first, so the test shows Escape discards edits already made.
    open.checkBox()->setChecked(false);

    // The key goes to the dialog itself, not to a child.
    QTest::keyClick(&open.dialog, Qt::Key_Escape);

    QVERIFY(!open.dialog.isVisible());
    QCOMPARE(open.dialog.result(), ModalResult::Cancel);
    // With Cancel, finish writes nothing back, and no message appears even though the name was
    // changed.
    QVERIFY(!open.dialog.finish(open.dialog.result(), edited));
    QCOMPARE(edited.Name, QStringLiteral("Food"));
    QCOMPARE(edited.BackColor, peach);
    QCOMPARE(edited.Color, clNavy);
    QVERIFY(open.messages.isEmpty());
}

QTEST_MAIN(TestCategoryDialog)
#include "tst_category_dialog.moc"
