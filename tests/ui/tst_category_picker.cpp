// The category picker: drawing with swatches, the drop-down, "Add new...", and the rules that fill
// pickers for the side bar and the two dialogs.
#include "DataModuleFixture.h"

#include "category_picker_rules.h"
#include "dates.h"
#include "engine/DbError.h"
#include "widgets/CategoryPicker.h"
#include "widgets/ColorMapping.h"
#include "widgets/ColorSwatch.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace CategoryPickerRules;

namespace {

constexpr TColor peach = 0x0499CCFF;

// Every entry's text in order, including Unknown at the front and "Add new..." at the end, so
// lists can be compared whole.
QStringList entries(const CategoryPicker &picker)
{
    QStringList result;
    for (int i = 0; i < picker.count(); ++i)
        result << picker.itemText(i);
    return result;
}

QString selectedText(const CategoryPicker &picker)
{
    return picker.currentIndex() < 0 ? QStringLiteral("<none>") : picker.currentText();
}

// Expense list: Unknown, Bills, Car, Food, Rent, Add new...; income list: Unknown, Bonus, Salary,
// Add new... Bills has a fill colour, Car only an outline, Food none.
class PickerFixture
{
public:
    // Rent and Food are inserted first, so their keys do not follow the alphabetical order the
    // pickers show. Car gets only an outline colour and Bills only a back colour in "$" text form.
    // LoadCategories runs after the inserts so the loaded categories include all six.
    PickerFixture()
    {
        key[QStringLiteral("Rent")] = add(QStringLiteral("Rent"), 1);
        key[QStringLiteral("Food")] = add(QStringLiteral("Food"), 1);
        key[QStringLiteral("Car")] = add(QStringLiteral("Car"), 1, QStringLiteral("clMaroon"));
        key[QStringLiteral("Bills")] = add(QStringLiteral("Bills"), 1, {}, QStringLiteral("$0499CCFF"));
        key[QStringLiteral("Salary")] = add(QStringLiteral("Salary"), 2);
        key[QStringLiteral("Bonus")] = add(QStringLiteral("Bonus"), 2);
        f.dm->categories().LoadCategories();
        f.dm->period().SetMonthPeriod(Dates::toDays(QDate(2024, 6, 15)));
    }

    // Empty colour strings become SQL NULL and others are quoted. The new key is read back as the
    // largest catid. The categories are not reloaded here; callers do that, as fillCategoryCombo
    // does after its two inserts.
    int add(const QString &name, int type, const QString &color = {}, const QString &backColor = {})
    {
        const auto text = [](const QString &value) {
            return value.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + value + QLatin1Char('\'');
        };
        f.exec(QStringLiteral("INSERT INTO categories (name, typeid, color, backcolor) VALUES ('%1', %2, %3, %4)")
                   .arg(name)
                   .arg(type)
                   .arg(text(color), text(backColor)));
        return f.dm->ExecScalar(QStringLiteral("SELECT max(catid) FROM categories")).toInt();
    }

    // Runs the category dialog as the user would: saves a category of that name, or cancels.
    void answerDialog(const QString &name)
    {
        // The editor prompt writes the name into the category and returns true, the answer of a
        // saved dialog. An empty name returns false, as a cancel would.
        f.prompts.categoryEditor = [name](TCategory &category) {
            category.Name = name;
            return !name.isEmpty();
        };
    }

    DataModuleFixture f;
    // Maps each inserted name to its catid; key.value of an unknown name is 0.
    QHash<QString, int> key;
};

// Renders one entry of the picker as its list does.
QImage renderEntry(const CategoryPicker &picker, int index, const QSize &size, bool selected = false)
{
    QImage image(size, QImage::Format_RGB32);
    // Black goes on first, so the background checks fail on any pixel drawEntry leaves unpainted.
    image.fill(Qt::black);
    QPainter painter(&image);
    picker.drawEntry(painter, QRect(QPoint(0, 0), size), index, selected);
    return image;
}

// Opens the list and chooses the entry at index with the keyboard, as the user does.
void chooseInList(CategoryPicker &picker, int index)
{
    // Opens the list and waits until it shows. It moves the list's current row without choosing,
    // then Return makes the choice as a user would. Finally it waits for the list to close.
    picker.showPopup();
    QAbstractItemView *list = picker.view();
    QTRY_VERIFY(list->isVisible());
    list->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());
}

void showAndWait(QWidget &widget)
{
    widget.show();
    // On failure QVERIFY returns only from this helper; the calling test goes on.
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
}

} // namespace

class TestCategoryPicker final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void systemColoursFollowThePalette_data();
    void systemColoursFollowThePalette();
    void swatchGeometry_data();
    void swatchGeometry();
    void entryDrawing_data();
    void entryDrawing();
    void dropDown();
    void typingOpensTheList();
    void wheelNeverChoosesAddNew();
    void fillCategoryCombo_data();
    void fillCategoryCombo();
    void rbClickedRunsTheHandlerOnce();
    void sideBarTypeButtons();
    void dialogTypeButtonsRemember_data();
    void dialogTypeButtonsRemember();
    void addNewCancelledRestoresTheSelection_data();
    void addNewCancelledRestoresTheSelection();
    void addNewInTheSideBarWithRefund();
    void addNewInADialogAfterSwitchingToIncome();
    void addNewFailureRestoresTheSelection();
    void categoriesChangedKeepsTheSideBarChoice();
};

void TestCategoryPicker::systemColoursFollowThePalette_data()
{
    QTest::addColumn<TColor>("color");
    QTest::addColumn<QColor>("expected");

    // A palette whose roles are told apart by their red component.
    QTest::newRow("clWindow") << clWindow << QColor(1, 0, 0);
    QTest::newRow("clWindowText") << clWindowText << QColor(2, 0, 0);
    QTest::newRow("clBtnFace") << clBtnFace << QColor(3, 0, 0);
    QTest::newRow("clGrayText") << clGrayText << QColor(4, 0, 0);
    QTest::newRow("clHighlight") << clHighlight << QColor(5, 0, 0);
    QTest::newRow("clHighlightText") << clHighlightText << QColor(6, 0, 0);
    QTest::newRow("clBtnText") << clBtnText << QColor(7, 0, 0);
    QTest::newRow("clInfoBk") << clInfoBk << QColor(8, 0, 0);
    // A group colour is read from its low three bytes with red lowest: 0x04FFCC99 gives red 0x99,
    // green 0xCC, blue 0xFF. A plain colour converts directly. clNone becomes transparent rather
    // than a palette role.
    QTest::newRow("group colour by its low bytes") << TColor(0x04FFCC99) << QColor(0x99, 0xCC, 0xFF);
    QTest::newRow("plain colour") << clNavy << QColor(0, 0, 128);
    QTest::newRow("clNone") << clNone << QColor(Qt::transparent);
}

void TestCategoryPicker::systemColoursFollowThePalette()
{
    QFETCH(TColor, color);
    QFETCH(QColor, expected);
    QPalette palette;
    // Roles in the row order: clWindow is Base, clWindowText is Text, clBtnFace is Button,
    // clGrayText is disabled Text, clHighlight is Highlight, clHighlightText is HighlightedText,
    // clBtnText is ButtonText, and clInfoBk is ToolTipBase.
    palette.setColor(QPalette::Base, QColor(1, 0, 0));
    palette.setColor(QPalette::Text, QColor(2, 0, 0));
    palette.setColor(QPalette::Button, QColor(3, 0, 0));
    // Only the Disabled group is set for Text here, so clGrayText can match only through the
    // disabled Text role.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(4, 0, 0));
    palette.setColor(QPalette::Highlight, QColor(5, 0, 0));
    palette.setColor(QPalette::HighlightedText, QColor(6, 0, 0));
    palette.setColor(QPalette::ButtonText, QColor(7, 0, 0));
    palette.setColor(QPalette::ToolTipBase, QColor(8, 0, 0));
    QCOMPARE(toQColor(color, palette), expected);
}

void TestCategoryPicker::swatchGeometry_data()
{
    QTest::addColumn<QRect>("entry");
    QTest::addColumn<QRect>("swatch");
    QTest::addColumn<int>("corner");

    // The rows fit this pattern. The side is the entry height minus 2, and the width is at most
    // the entry width minus 2. The swatch ends one pixel inside the right edge and starts one
    // pixel below the top. The corner is the shorter side / 3, kept within 1..4. For 120 × 13 the
    // side is 11 and x is 119 − 11 = 108, with corner 11 / 3 = 3.
    QTest::newRow("120 x 13") << QRect(0, 0, 120, 13) << QRect(108, 1, 11, 11) << 3;
    QTest::newRow("moved entry") << QRect(10, 26, 120, 13) << QRect(118, 27, 11, 11) << 3;
    QTest::newRow("tall entry: corner at most 4") << QRect(0, 0, 120, 20) << QRect(101, 1, 18, 18) << 4;
    QTest::newRow("narrow entry") << QRect(0, 0, 8, 13) << QRect(1, 1, 6, 11) << 2;
    QTest::newRow("tiny entry: corner at least 1") << QRect(0, 0, 20, 4) << QRect(17, 1, 2, 2) << 1;
}

void TestCategoryPicker::swatchGeometry()
{
    QFETCH(QRect, entry);
    QFETCH(QRect, swatch);
    QFETCH(int, corner);
    const SwatchGeometry geometry = EntrySwatch(entry);
    QCOMPARE(geometry.rect, swatch);
    QCOMPARE(geometry.corner, corner);
}

void TestCategoryPicker::entryDrawing_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("swatch");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("outline");

    QTest::newRow("Unknown never") << "Unknown" << false << QColor() << QColor();
    QTest::newRow("Add new never") << "Add new..." << false << QColor() << QColor();
    QTest::newRow("no colour") << "Food" << false << QColor() << QColor();
    // Bills has only a back colour: the fill is peach from "$0499CCFF" and the outline falls to
    // black, the Text colour set in the test. Car has only an outline: the fill is white, the Base
    // colour, and the outline is clMaroon.
    QTest::newRow("fill colour") << "Bills" << true << QColor(0xFF, 0xCC, 0x99) << QColor(Qt::black);
    QTest::newRow("outline only") << "Car" << true << QColor(Qt::white) << QColor(128, 0, 0);
}

void TestCategoryPicker::entryDrawing()
{
    QFETCH(QString, entry);
    QFETCH(bool, swatch);
    QFETCH(QColor, fill);
    QFETCH(QColor, outline);
    PickerFixture p;
    CategoryPicker picker;
    QPalette palette = picker.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Highlight, Qt::blue);
    picker.setPalette(palette);
    // Expense list, fallback index 0, no key.
    FillCategoryCombo(*p.f.dm, 1, picker, 0, 0);
    const int index = picker.findText(entry);
    QVERIFY(index >= 0);
    QCOMPARE(picker.hasSwatch(index), swatch);

    // The swatch of a 120 x 13 entry covers x 108..118, y 1..11.
    for (const bool selected : {false, true}) {
        const QImage image = renderEntry(picker, index, QSize(120, 13), selected);
        const QColor background = selected ? QColor(Qt::blue) : QColor(Qt::white);
        // x 119 and x 107 lie just right and left of the swatch, so they show the entry
        // background: white, or Highlight blue when selected.
        QCOMPARE(image.pixelColor(119, 6), background);
        QCOMPARE(image.pixelColor(107, 6), background);
        if (swatch) {
            // 113,6 is inside the swatch; 113,1 is its top edge and 108,6 its left edge, both in
            // the outline colour.
            QCOMPARE(image.pixelColor(113, 6), fill);
            QCOMPARE(image.pixelColor(113, 1), outline);
            QCOMPARE(image.pixelColor(108, 6), outline);
        } else {
            // Without a swatch the middle pixel is plain background.
            QCOMPARE(image.pixelColor(113, 6), background);
        }
    }
}

void TestCategoryPicker::dropDown()
{
    PickerFixture p;
    QWidget window;
    CategoryPicker picker(&window);
    // Twelve rows exceed the six entries, so the whole list fits.
    picker.setMaxVisibleItems(12);
    picker.setGeometry(10, 10, 140, picker.sizeHint().height());
    showAndWait(window);
    FillCategoryCombo(*p.f.dm, 1, picker, 0, p.key.value(QStringLiteral("Food")));
    // DropDownIndex reads 0 before any popup although Food, index 3, is selected; opening the list
    // makes it 3.
    QCOMPARE(picker.DropDownIndex(), 0);

    picker.showPopup();
    QTRY_VERIFY(picker.view()->isVisible());
    QCOMPARE(picker.DropDownIndex(), 3);
    // The open list is 210 pixels wide, wider than the 140-pixel picker.
    QCOMPARE(picker.view()->window()->width(), 210);
    picker.hidePopup();

    // The list drops down below the picker and shows the owner's number of rows.
    picker.setMaxVisibleItems(4);
    picker.showPopup();
    QTRY_VERIFY(picker.view()->isVisible());
    // With four visible rows the viewport is exactly four entry heights.
    QCOMPARE(picker.view()->viewport()->height(), 4 * picker.entryHeight());
    // The list's top may sit at most one pixel above the picker's bottom edge.
    QVERIFY(picker.view()->window()->geometry().top() >= picker.mapToGlobal(QPoint(0, picker.height())).y() - 1);
    picker.hidePopup();
}

void TestCategoryPicker::typingOpensTheList()
{
    PickerFixture p;
    CategoryPicker picker;
    showAndWait(picker);
    FillCategoryCombo(*p.f.dm, 1, picker, 0, 0);
    QSignalSpy chosen(&picker, &QComboBox::activated);

    // R matches Rent, index 4 after Unknown, Bills, Car and Food.
    QTest::keyClick(&picker, Qt::Key_R);

    // The list is open on the matching entry; nothing was chosen yet.
    QTRY_VERIFY(picker.view()->isVisible());
    QCOMPARE(picker.view()->currentIndex().row(), 4);
    QCOMPARE(picker.currentIndex(), 0);
    QCOMPARE(chosen.count(), 0);
    // Only Return makes the choice.
    QTest::keyClick(picker.view(), Qt::Key_Return);
    QTRY_VERIFY(!picker.view()->isVisible());
    QCOMPARE(selectedText(picker), QStringLiteral("Rent"));
}

void TestCategoryPicker::wheelNeverChoosesAddNew()
{
    PickerFixture p;
    CategoryPicker picker;
    showAndWait(picker);
    FillCategoryCombo(*p.f.dm, 1, picker, 0, p.key.value(QStringLiteral("Food")));
    QSignalSpy addNew(&picker, &CategoryPicker::addNewChosen);
    // Sends one wheel event to the picker; −120 is one notch towards later entries, as the checks
    // show.
    const auto scroll = [&picker](int delta) {
        QWheelEvent wheel(QPointF(5, 5), picker.mapToGlobal(QPointF(5, 5)), {}, QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&picker, &wheel);
    };

    // From Food (index 3) one notch down reaches Rent. A second notch would land on "Add new..."
    // and is ignored. One notch up returns to Food.
    scroll(-120);
    QCOMPARE(selectedText(picker), QStringLiteral("Rent"));
    // DropDownIndex still reads 3, Food's index, after the wheel moved the choice to Rent.
    QCOMPARE(picker.DropDownIndex(), 3);
    scroll(-120);
    QCOMPARE(selectedText(picker), QStringLiteral("Rent"));
    scroll(120);
    QCOMPARE(selectedText(picker), QStringLiteral("Food"));
    QCOMPARE(addNew.count(), 0);
}

void TestCategoryPicker::fillCategoryCombo_data()
{
    QTest::addColumn<int>("typeId");
    QTest::addColumn<QString>("before");   // entry selected in the expense list before the fill
    QTest::addColumn<QString>("toSelect"); // category to select, or empty
    QTest::addColumn<int>("fallback");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("tag");

    // After Alpha (expense) and Alms (income) are added, the expense list is Unknown, Alpha,
    // Bills, Car, Food, Rent, "Add new..." and the income list is Unknown, Alms, Bonus, Salary,
    // "Add new...". A key of the list's type wins. Otherwise the earlier choice is kept by key if
    // it is in the new list and is not Unknown. Otherwise fallback indexes the new list: 1 in
    // income is Alms and 2 in expense is Bills.
    QTest::newRow("key given") << 2 << "Food"
                               << "Salary" << 0 << "Salary" << 2;
    QTest::newRow("key of another type, fallback") << 2 << ""
                                                   << "Food" << 1 << "Alms" << 2;
    QTest::newRow("key of another type, no fallback") << 2 << ""
                                                      << "Food" << -1 << "<none>" << 2;
    QTest::newRow("keeps its category") << 1 << "Food"
                                        << "" << 0 << "Food" << 1;
    QTest::newRow("keeps nothing for Unknown") << 1 << "Unknown"
                                               << "" << 2 << "Bills" << 1;
    QTest::newRow("previous category not in the list") << 2 << "Food"
                                                       << "" << 2 << "Bonus" << 2;
    // A fallback past the last entry selects Unknown; -1 selects nothing.
    QTest::newRow("fallback past the end") << 2 << ""
                                           << "" << 9 << "Unknown" << 2;
    QTest::newRow("no fallback") << 2 << ""
                                 << "" << -1 << "<none>" << 2;
    // Type 3 is filled from the expense list and still sets Tag to 3.
    QTest::newRow("refund shows expenses") << 3 << ""
                                           << "Rent" << 0 << "Rent" << 3;
}

void TestCategoryPicker::fillCategoryCombo()
{
    QFETCH(int, typeId);
    QFETCH(QString, before);
    QFETCH(QString, toSelect);
    QFETCH(int, fallback);
    QFETCH(QString, selected);
    QFETCH(int, tag);
    PickerFixture p;
    CategoryPicker picker;
    // The first fill selects nothing. findText("") is -1, so rows with an empty before stay
    // unselected.
    FillCategoryCombo(*p.f.dm, 1, picker, -1, 0);
    picker.setCurrentIndex(picker.findText(before));
    // A category sorted in front moves every index: the choice is kept by key, not by index.
    p.add(QStringLiteral("Alpha"), 1);
    p.add(QStringLiteral("Alms"), 2);
    p.f.dm->categories().LoadCategories();

    // key.value("") is 0, so an empty toSelect passes no key.
    FillCategoryCombo(*p.f.dm, typeId, picker, fallback, p.key.value(toSelect));

    QCOMPARE(selectedText(picker), selected);
    QCOMPARE(picker.Tag(), tag);
    QCOMPARE(entries(picker).first(), QStringLiteral("Unknown"));
    QCOMPARE(entries(picker).last(), QStringLiteral("Add new..."));
    // Seven expense entries or five income entries, counting Unknown and "Add new...".
    QCOMPARE(picker.count(), typeId == 2 ? 5 : 7);
}

void TestCategoryPicker::rbClickedRunsTheHandlerOnce()
{
    QWidget form;
    QRadioButton outFlow(QStringLiteral("&Expense"), &form);
    QRadioButton inFlow(QStringLiteral("&Income"), &form);
    outFlow.setChecked(true);
    QStringList runs;
    connect(&outFlow, &QRadioButton::clicked, &form, [&runs] { runs << QStringLiteral("expense"); });
    connect(&inFlow, &QRadioButton::clicked, &form, [&runs] { runs << QStringLiteral("income"); });

    // rbClicked checks the button and runs its clicked handler exactly once; a second run would
    // show in runs.
    rbClicked(outFlow);
    QCOMPARE(runs, QStringList({"expense"}));
    QVERIFY(outFlow.isChecked());
    rbClicked(inFlow);
    QCOMPARE(runs, QStringList({"expense", "income"}));
    QVERIFY(inFlow.isChecked());
    // Radio buttons with the same parent are auto-exclusive, so checking Income clears Expense.
    QVERIFY(!outFlow.isChecked());
}

void TestCategoryPicker::sideBarTypeButtons()
{
    PickerFixture p;
    CategoryPicker picker;
    SideBarTypeClick(*p.f.dm, picker, 1);
    // Index 3 is Food.
    picker.setCurrentIndex(3);

    SideBarTypeClick(*p.f.dm, picker, 2);
    QCOMPARE(entries(picker), QStringList({"Unknown", "Bonus", "Salary", "Add new..."}));
    // Switching to Income selects Unknown, and switching back does not restore Food. The side bar
    // keeps no choice per type.
    QCOMPARE(selectedText(picker), QStringLiteral("Unknown"));
    QCOMPARE(picker.Tag(), 2);
    picker.setCurrentIndex(2);
    SideBarTypeClick(*p.f.dm, picker, 1);
    QCOMPARE(selectedText(picker), QStringLiteral("Unknown"));
    QCOMPARE(picker.Tag(), 1);
}

void TestCategoryPicker::dialogTypeButtonsRemember_data()
{
    QTest::addColumn<QStringList>("steps"); // "tag 1", "tag 2" or the index to select
    QTest::addColumn<QString>("selected");

    // Opening the dialog clicks the button of the record's type first.
    QTest::newRow("opens on Unknown") << QStringList{"tag 1"} << "Unknown";
    // Food survives a trip to Income and back, and Salary survives a trip to Expense and back.
    // Income opened for the first time shows Unknown.
    QTest::newRow("Expense, Income and back") << QStringList{"tag 1", "3", "tag 2", "tag 1"} << "Food";
    QTest::newRow("Income shows Unknown first") << QStringList{"tag 1", "3", "tag 2"} << "Unknown";
    QTest::newRow("Income, Expense and back") << QStringList{"tag 2", "2", "tag 1", "tag 2"} << "Salary";
    // A second type 1 click keeps the current choice; Refund passes type 1 too.
    QTest::newRow("Expense and Refund keep the choice") << QStringList{"tag 1", "4", "tag 1"} << "Rent";
    // Car, index 2, is selected before the repeated type 1 click. Income then opens on its own
    // index 2, Salary, rather than Unknown.
    QTest::newRow("Refund then Income takes the expense index")
        << QStringList{"tag 1", "2", "tag 1", "tag 2"} << "Salary";
    QTest::newRow("twice there and back") << QStringList{"tag 1", "3", "tag 2", "1", "tag 1", "tag 2"} << "Bonus";
}

void TestCategoryPicker::dialogTypeButtonsRemember()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, selected);
    PickerFixture p;
    CategoryPicker picker;
    DialogTypeSwitch types;
    for (const QString &step : steps) {
        if (step.startsWith(QLatin1String("tag ")))
            types.rbOutFlowClick(*p.f.dm, picker, step.mid(4).toInt());
        else
            picker.setCurrentIndex(step.toInt());
    }
    QCOMPARE(selectedText(picker), selected);
    // Every row ends on a type step, so Tag follows the last one.
    QCOMPARE(picker.Tag(), steps.last() == QLatin1String("tag 2") ? 2 : 1);
}

void TestCategoryPicker::addNewCancelledRestoresTheSelection_data()
{
    QTest::addColumn<bool>("sideBar");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("dialogShown");

    QTest::newRow("side bar") << true << true << true;
    QTest::newRow("side bar without connection") << true << false << false;
    QTest::newRow("dialog") << false << true << true;
}

void TestCategoryPicker::addNewCancelledRestoresTheSelection()
{
    QFETCH(bool, sideBar);
    QFETCH(bool, connected);
    QFETCH(bool, dialogShown);
    PickerFixture p;
    QWidget window;
    CategoryPicker picker(&window);
    showAndWait(window);
    FillCategoryCombo(*p.f.dm, 1, picker, 0, p.key.value(QStringLiteral("Car")));
    bool shown = false;
    // The prompt records that it ran and answers as a cancel.
    p.f.prompts.categoryEditor = [&shown](TCategory &) {
        shown = true;
        return false;
    };
    int offers = 0;
    int changes = 0;
    // Counts change reports; a cancel must produce none.
    const CategoriesChangedFn changed = [&changes](const CategoryPicker *, int) { ++changes; };
    connect(&picker, &CategoryPicker::addNewChosen, &window, [&] {
        if (sideBar)
            AddNewFromSideBar(
                *p.f.dm, picker, 1, [&offers] { ++offers; }, changed);
        else
            AddNewFromDialog(*p.f.dm, picker, 1, changed);
    });
    if (!connected) {
        // With the data sets and connection closed, the side-bar path never shows the dialog and
        // calls its offer callback once instead.
        p.f.dm->CloseDataSets();
        p.f.dm->connection().close();
    }

    // The last entry is "Add new...".
    chooseInList(picker, picker.count() - 1);

    QCOMPARE(shown, dialogShown);
    QCOMPARE(offers, connected ? 0 : 1);
    QCOMPARE(changes, 0);
    // Both paths put the picker back on Car.
    QCOMPARE(selectedText(picker), QStringLiteral("Car"));
}

void TestCategoryPicker::addNewInTheSideBarWithRefund()
{
    PickerFixture p;
    QWidget window;
    QRadioButton outFlow(QStringLiteral("&Expense"), &window);
    QRadioButton refund(QStringLiteral("&Refund"), &window);
    CategoryPicker picker(&window);
    // The type the new category is saved with: 3 while Refund is checked, else 1.
    const auto checkedType = [&refund] { return refund.isChecked() ? 3 : 1; };
    // Both buttons fill the expense list. Refund differs only in the type passed when adding.
    connect(&outFlow, &QRadioButton::clicked, &window, [&] { SideBarTypeClick(*p.f.dm, picker, 1); });
    connect(&refund, &QRadioButton::clicked, &window, [&] { SideBarTypeClick(*p.f.dm, picker, 1); });
    connect(&picker, &CategoryPicker::addNewChosen, &window, [&] {
        // Forwarding to CategoriesChanged with the picker as its own source lets the picker reload
        // and move to the new key.
        AddNewFromSideBar(*p.f.dm, picker, checkedType(), {}, [&](const CategoryPicker *source, int key) {
            CategoriesChanged(*p.f.dm, picker, source, key);
        });
    });
    showAndWait(window);
    rbClicked(outFlow);
    // Refund is clicked last, so it is the checked button when "Add new..." runs.
    rbClicked(refund);
    p.answerDialog(QStringLiteral("Deposits back"));

    chooseInList(picker, picker.count() - 1);

    const int key =
        p.f.dm->ExecScalar(QStringLiteral("SELECT catid FROM categories WHERE name='Deposits back'")).toInt();
    QVERIFY(key > 0);
    QCOMPARE(p.f.dm->categories().CategoryTypeId(0, key), 3);
    QCOMPARE(selectedText(picker), QStringLiteral("Deposits back"));
    QCOMPARE(picker.selectedKey(), key);
    // The refund category is listed among the expenses, sorted by name.
    QCOMPARE(entries(picker), QStringList({"Unknown", "Bills", "Car", "Deposits back", "Food", "Rent", "Add new..."}));
    // The category totals moved to the new category.
    QCOMPARE(p.f.dm->categories().quCategories().value(QStringLiteral("catid")).toInt(), key);
}

void TestCategoryPicker::addNewInADialogAfterSwitchingToIncome()
{
    PickerFixture p;
    QWidget dialog;
    QRadioButton outFlow(QStringLiteral("&Expense"), &dialog);
    QRadioButton inFlow(QStringLiteral("&Income"), &dialog);
    CategoryPicker picker(&dialog);
    DialogTypeSwitch types;
    connect(&outFlow, &QRadioButton::clicked, &dialog, [&] { types.rbOutFlowClick(*p.f.dm, picker, 1); });
    connect(&inFlow, &QRadioButton::clicked, &dialog, [&] { types.rbOutFlowClick(*p.f.dm, picker, 2); });
    QList<QPair<const CategoryPicker *, int>> changes;
    connect(&picker, &CategoryPicker::addNewChosen, &dialog, [&] {
        const int type = inFlow.isChecked() ? 2 : 1;
        AddNewFromDialog(*p.f.dm, picker, type, [&changes](const CategoryPicker *source, int key) {
            changes.append({source, key});
        });
    });
    showAndWait(dialog);
    rbClicked(outFlow);
    // Index 2 is Car in the expense list.
    picker.setCurrentIndex(2);
    // A real mouse click, so the connected handler switches the picker to type 2.
    QTest::mouseClick(&inFlow, Qt::LeftButton, {}, QPoint(6, inFlow.height() / 2));
    QVERIFY(inFlow.isChecked());
    p.answerDialog(QStringLiteral("Gifts"));

    chooseInList(picker, picker.count() - 1);

    const int key = p.f.dm->ExecScalar(QStringLiteral("SELECT catid FROM categories WHERE name='Gifts'")).toInt();
    QCOMPARE(p.f.dm->categories().CategoryTypeId(0, key), 2);
    QCOMPARE(entries(picker), QStringList({"Unknown", "Bonus", "Gifts", "Salary", "Add new..."}));
    QCOMPARE(selectedText(picker), QStringLiteral("Gifts"));
    QCOMPARE(picker.Tag(), 2);
    // The dialog path reports exactly one change, with no source picker and key 0.
    QCOMPARE(changes, (QList<QPair<const CategoryPicker *, int>>{{nullptr, 0}}));
}

void TestCategoryPicker::addNewFailureRestoresTheSelection()
{
    // A name the database refuses raises an error; the picker must not stay on "Add new...".
    PickerFixture p;
    CategoryPicker picker;
    FillCategoryCombo(*p.f.dm, 1, picker, 0, p.key.value(QStringLiteral("Rent")));
    // Opening and closing the list records Rent as the drop-down index. setCurrentIndex then puts
    // the picker on "Add new..." without an activated signal.
    picker.showPopup();
    picker.hidePopup();
    picker.setCurrentIndex(picker.count() - 1);
    // The prompt answers with a 40-character name, so it reaches the database without the dialog's
    // own length check.
    p.answerDialog(QString(40, QLatin1Char('z')));

    // The error leaves AddNewFromDialog, yet the selection is back on Rent by then.
    QVERIFY_THROWS_EXCEPTION(DbError, AddNewFromDialog(*p.f.dm, picker, 1, {}));
    QCOMPARE(selectedText(picker), QStringLiteral("Rent"));
}

void TestCategoryPicker::categoriesChangedKeepsTheSideBarChoice()
{
    PickerFixture p;
    CategoryPicker sideBar;
    SideBarTypeClick(*p.f.dm, sideBar, 1);
    sideBar.setCurrentIndex(sideBar.findText(QStringLiteral("Food")));
    CategoryPicker other;
    // The totals query is put on Car, so the test can show that a change from another picker
    // leaves it there.
    p.f.dm->categories().RefreshCategories(p.key.value(QStringLiteral("Car")));

    // Another window renamed Rent and added a category sorted before Food.
    p.f.exec(QStringLiteral("UPDATE categories SET name='Housing' WHERE name='Rent'"));
    p.add(QStringLiteral("Ale"), 1);
    // The source is another picker and the key is 0. The side bar reloads with the rename and Ale,
    // and keeps Food by key although Ale moves it from index 3 to 4.
    CategoriesChanged(*p.f.dm, sideBar, &other, 0);

    QCOMPARE(entries(sideBar), QStringList({"Unknown", "Ale", "Bills", "Car", "Food", "Housing", "Add new..."}));
    QCOMPARE(selectedText(sideBar), QStringLiteral("Food"));
    // The data module's names were reloaded too, so Rent's key now gives Housing.
    QCOMPARE(p.f.dm->categories().CategoryName(1, p.key.value(QStringLiteral("Rent"))), QStringLiteral("Housing"));
    // The category totals stay on their row.
    QCOMPARE(p.f.dm->categories().quCategories().value(QStringLiteral("catid")).toInt(), p.key.value(QStringLiteral("Car")));

    // From the side bar itself, its picker moves to the given category.
    CategoriesChanged(*p.f.dm, sideBar, &sideBar, p.key.value(QStringLiteral("Bills")));
    // With the side bar as its own source and a key, both the picker and the totals query move to
    // Bills.
    QCOMPARE(selectedText(sideBar), QStringLiteral("Bills"));
    QCOMPARE(p.f.dm->categories().quCategories().value(QStringLiteral("catid")).toInt(), p.key.value(QStringLiteral("Bills")));
}

QTEST_MAIN(TestCategoryPicker)
#include "tst_category_picker.moc"
