// Every window without a mouse and through a screen reader: Tab reaches every control that takes
// the keyboard, each has a name a screen reader can say, and no two commands of one window share
// a mnemonic letter.
#include "CategoryChart.h"
#include "EveryWindow.h"
#include "OverviewChart.h"
#include "areas/CategoriesTab.h"
#include "areas/OverviewTab.h"
#include "areas/TransactionsTab.h"
#include "widgets/DataGrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace {

// The controls Tab should reach: visible, enabled, of this window, taking focus by Tab. The
// calendar's own month and year buttons are reached by its arrow keys and not by Tab.
QList<QWidget *> tabStops(QWidget &window)
{
    QList<QWidget *> stops;
    const QList<QWidget *> widgets = window.findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->window() != &window || !widget->isVisibleTo(&window) || !widget->isEnabled())
            continue;
        if ((widget->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || widget->focusProxy())
            continue;
        stops << widget;
    }
    return stops;
}

QString describe(const QWidget &widget)
{
    QString text =
        QStringLiteral("%1 %2").arg(QString::fromLatin1(widget.metaObject()->className()), widget.objectName());
    // A part of a composite control (a combo box's text, a date box's field) is told by its owner.
    if (widget.objectName().isEmpty() && widget.parentWidget())
        text += QStringLiteral(" in ") + describe(*widget.parentWidget());
    return text;
}

// The name a screen reader says for the control (its text, its label's, or the one set for it).
QString accessibleName(QWidget &widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&widget);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

// The mnemonic letter of a text ("&Save" -> 's'), none for "&&" or no marker.
QChar mnemonicOf(const QString &text)
{
    for (int at = 0; at + 1 < text.size(); ++at) {
        if (text.at(at) != QLatin1Char('&'))
            continue;
        if (text.at(at + 1) == QLatin1Char('&')) {
            ++at;
            continue;
        }
        return text.at(at + 1).toLower();
    }
    return {};
}

// The mnemonics that work at once in the window: its buttons, the labels that lead to a control,
// group boxes, the tabs and the menu bar's titles.
QMultiMap<QChar, QString> mnemonics(QWidget &window)
{
    QMultiMap<QChar, QString> found;
    const auto add = [&found](const QString &text, const QString &where) {
        const QChar letter = mnemonicOf(text);
        if (!letter.isNull())
            found.insert(letter, where + QStringLiteral(" \"") + text + QLatin1Char('"'));
    };
    const QList<QWidget *> widgets = window.findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (widget->window() != &window || !widget->isVisibleTo(&window))
            continue;
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            add(button->text(), describe(*button));
        else if (auto *label = qobject_cast<QLabel *>(widget); label && label->buddy())
            add(label->text(), describe(*label));
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            add(group->title(), describe(*group));
        else if (auto *tabs = qobject_cast<QTabBar *>(widget))
            for (int tab = 0; tab < tabs->count(); ++tab)
                add(tabs->tabText(tab), describe(*tabs));
        else if (auto *menus = qobject_cast<QMenuBar *>(widget))
            for (const QAction *menu : menus->actions())
                add(menu->text(), describe(*menus));
    }
    return found;
}

} // namespace

class TestKeyboardAccess final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Tab from the window's first control goes round every control once, into and out of the
    // lists and the notes boxes alike.
    void tabReachesEveryControl()
    {
        QStringList problems;
        EveryWindow::visit([&](const QString &name, QWidget &window) {
            const QList<QWidget *> stops = tabStops(window);
            if (stops.isEmpty())
                return;
            QSet<QWidget *> reached;
            stops.first()->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            for (int press = 0; press < 4 * stops.size() + 8; ++press) {
                QWidget *focused = QApplication::focusWidget();
                if (!focused)
                    break;
                reached.insert(focused);
                // A spreadsheet's Tab moves between its cells; Ctrl+Tab leaves it.
                const auto *view = qobject_cast<QAbstractItemView *>(focused);
                QTest::keyClick(focused, Qt::Key_Tab,
                                view && view->tabKeyNavigation() ? Qt::ControlModifier : Qt::NoModifier);
            }
            // Of a group of radio buttons Tab reaches the chosen one; the arrows choose among them.
            const auto reachedGroup = [&reached](const QWidget *stop) {
                const auto *radio = qobject_cast<const QRadioButton *>(stop);
                if (!radio || !radio->autoExclusive())
                    return false;
                for (QWidget *other : reached)
                    if (qobject_cast<QRadioButton *>(other) && other->parentWidget() == radio->parentWidget())
                        return true;
                return false;
            };
            for (QWidget *stop : stops)
                if (!reached.contains(stop) && !reachedGroup(stop))
                    problems << QStringLiteral("%1: Tab never reaches %2").arg(name, describe(*stop));
        });
        for (const QString &problem : problems)
            qWarning("%s", qPrintable(problem));
        QVERIFY2(problems.isEmpty(), "controls out of the Tab order (listed above)");
    }

    void everyControlNamed()
    {
        QStringList problems;
        EveryWindow::visit([&](const QString &name, QWidget &window) {
            for (QWidget *stop : tabStops(window))
                if (accessibleName(*stop).isEmpty())
                    problems << QStringLiteral("%1: %2 has no accessible name").arg(name, describe(*stop));
        });
        for (const QString &problem : problems)
            qWarning("%s", qPrintable(problem));
        QVERIFY2(problems.isEmpty(), "controls without a name (listed above)");
    }

    // In a list, Enter opens the current row as a double click does and the menu key opens the
    // list's menu; the category chart's figures are stepped through with the arrows.
    void listsAndChartByKeyboard()
    {
        GridWindowFixture f;
        const int food = BudgetRows::addCategory(f.dm(), QStringLiteral("Food"), ttExpense);
        BudgetRows::addTransaction(f.dm(), QDate(2024, 3, 2), ttExpense, 60, food, QStringLiteral("market"));
        BudgetRows::addTransaction(f.dm(), QDate(2024, 2, 2), ttExpense, 45.5, food, QStringLiteral("bakery"));
        f.open();
        DataGrid &grid = f.main().transactionsTab().grid();
        grid.setFocus();
        grid.setCurrentIndex(grid.model()->index(0, 1));
        QString opened;
        f.prompts().transactionEditor = [&opened](TTransaction &transaction) {
            opened = transaction.Notes;
            return false;
        };
        QTest::keyClick(&grid, Qt::Key_Return);
        QCOMPARE(opened, QStringLiteral("market"));

        int menus = 0;
        connect(&grid, &QWidget::customContextMenuRequested, this, [&menus] { ++menus; });
        // The menu, once open, is closed as Escape would.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [] {
            if (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        });
        closer.start(10);
        // The window system turns the menu key into a request for a menu from the keyboard.
        QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(0, 0), grid.mapToGlobal(QPoint(0, 0)));
        QApplication::sendEvent(&grid, &fromKeyboard);
        QTRY_COMPARE(menus, 1);

        // The calendar's marks are drawn: the chosen day's figures are its description.
        f.main().findChild<QCalendarWidget *>(QStringLiteral("mcActivityCalendar"))->setSelectedDate(QDate(2024, 3, 2));
        auto *days = f.main().findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview"));
        QVERIFY(days);
        QVERIFY2(days->accessibleDescription().contains(QStringLiteral("Expenses: 60.00")),
                 qPrintable(days->accessibleDescription()));

        f.main().Overview1Click(TfmMain::TabCategories);
        CategoryChart &chart = f.main().categoriesTab().chart();
        QTRY_VERIFY(chart.accessibleDescription().contains(QStringLiteral("60.00")));
        QVERIFY(chart.accessibleDescription().contains(QStringLiteral("45.50")));
        chart.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&chart, Qt::Key_End);
        QTest::keyClick(&chart, Qt::Key_Left);
        QVERIFY(QToolTip::text().contains(QStringLiteral("45.50")));
        QTest::keyClick(&chart, Qt::Key_End);
        QVERIFY(QToolTip::text().contains(QStringLiteral("60.00")));
    }

    // A total's colour is said in words too: a figure below zero or a budget overspent says so in
    // its accessible description and its tip; the overview chart's months are described.
    void coloursSaidInWords()
    {
        GridWindowFixture f;
        const int food = BudgetRows::addCategory(f.dm(), QStringLiteral("Food"), ttExpense);
        BudgetRows::addTransaction(f.dm(), QDate(2024, 3, 2), ttExpense, 60, food, QStringLiteral("market"));
        f.dm().budgets().SetBudgets({{food, Budgets::EveryMonth, BudgetRows::money(50)}});
        f.open();
        const auto figure = [&f](const char *name) { return f.main().findChild<QLabel *>(QLatin1String(name)); };
        QCOMPARE(figure("laNetIncome")->accessibleDescription(), QStringLiteral("below zero"));
        QCOMPARE(figure("laNetIncome")->toolTip(), QStringLiteral("-60.00\nbelow zero"));
        QCOMPARE(figure("laBudgetLeft")->accessibleDescription(), QStringLiteral("over budget by 10.00"));
        QCOMPARE(figure("laIncome")->accessibleDescription(), QString());

        f.main().Overview1Click(TfmMain::TabOverview);
        const QString months = f.main().overviewTab().chart().accessibleDescription();
        QVERIFY2(months.contains(QStringLiteral("expenses 60.00")), qPrintable(months));
        QVERIFY2(months.contains(QStringLiteral("budgeted expenses 50.00")), qPrintable(months));
    }

    void mnemonicsDoNotCollide()
    {
        QStringList problems;
        EveryWindow::visit([&](const QString &name, QWidget &window) {
            const QMultiMap<QChar, QString> found = mnemonics(window);
            for (const QChar &letter : found.uniqueKeys())
                if (found.count(letter) > 1)
                    problems << QStringLiteral("%1: '%2' is taken by %3")
                                    .arg(name, QString(letter),
                                         QStringList(found.values(letter)).join(QStringLiteral(", ")));
        });
        for (const QString &problem : problems)
            qWarning("%s", qPrintable(problem));
        QVERIFY2(problems.isEmpty(), "mnemonics taken twice (listed above)");
    }
};

QTEST_MAIN(TestKeyboardAccess)
#include "tst_keyboard_access.moc"
