// The side bar: the calendar that chooses the period, the quick entry, and the period's figures.
#include "areas/SideBar.h"

#include "CommandGuard.h"
#include "Icons.h"
#include "NotesFill.h"
#include "UiPrompts.h"
#include "application_schema.h"
#include "areas/AreaHost.h"
#include "category_picker_rules.h"
#include "clock.h"
#include "data_module.h"
#include "dates.h"
#include "formats.h"
#include "model.h"
#include "ui_sidebar.h"
#include "widgets/ActivityCalendar.h"
#include "widgets/AmountEdit.h"
#include "widgets/CategoryPicker.h"
#include "widgets/ColorMapping.h"
#include "widgets/DateEdit.h"
#include "widgets/NotesEdit.h"
#include "widgets/TotalShape.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTextCharFormat>

#include <cmath>

namespace {

// Three type buttons share the side bar's width: a narrower gap between mark and caption.
class CompactRadioStyle final : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_RadioButtonLabelSpacing)
            return 3;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// Shows a figure's text in its label, the font made smaller until it fits the label's room.
void showFigure(QLabel *label, const QString &text, const QString &toolTip)
{
    QVariant designSize = label->property("designPointSize");
    if (!designSize.isValid()) {
        designSize = label->font().pointSizeF();
        label->setProperty("designPointSize", designSize);
    }
    QFont font = label->font();
    font.setPointSizeF(designSize.toDouble());
    // The figure's room is its shape when it sits on one (the label itself may have grown past it).
    const QWidget *room = qobject_cast<const TotalShape *>(label->parentWidget()) ? label->parentWidget() : label;
    const int available = std::min(room->width(), room->maximumWidth()) - std::max(0, label->indent()) - 4;
    while (available > 0 && font.pointSizeF() > 5.5 && QFontMetrics(font).horizontalAdvance(text) > available)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
    label->setText(text);
    label->setToolTip(toolTip);
}

void showAmount(QLabel *label, double value)
{
    const QString text = Formats::formatFloat(Formats::Money, value);
    showFigure(label, text, text);
}

// A total's colour in words, for a screen reader and the tip.
QString belowZero(double amount)
{
    return amount < 0 ? QCoreApplication::translate("SideBarArea", "below zero") : QString();
}

// The first day of the month the calendar shows, as a day count.
double shownMonth(const QCalendarWidget &calendar)
{
    return Dates::toDays(QDate(calendar.yearShown(), calendar.monthShown(), 1));
}

// The calendar's booked marks follow the figures: read once for the month in view whenever the
// period's totals are recomputed (every change and every month switch).
void showDayActuals(Tdm &dm, ActivityCalendar &calendar)
{
    calendar.setActuals(calendar.yearShown(), calendar.monthShown(), dm.period().DayActuals(shownMonth(calendar)));
}

void showDayExpected(Tdm &dm, ActivityCalendar &calendar)
{
    calendar.setExpected(calendar.yearShown(), calendar.monthShown(), dm.period().DayExpected(shownMonth(calendar)));
}

// The type code each button of the quick entry stands for, and the list its picker shows.
int buttonTag(const Ui::SideBar &bar, const QRadioButton *button)
{
    return button == bar.rbInFlow ? ttIncome : ttExpense;
}

} // namespace

// --- wiring ----------------------------------------------------------------------------------------

SideBarArea::SideBarArea(Tdm &dm, UiPrompts &prompts, AreaHost &host, QWidget &page)
    : m_dm(dm), m_prompts(prompts), m_host(host), m_sideBar(std::make_unique<Ui::SideBar>())
{
    auto *panel = new QWidget(&page);
    m_sideBar->setupUi(panel);
    page.layout()->addWidget(panel);
    // The design width holds the English captions of the transaction's kind; a language with
    // longer ones widens the bar rather than cutting them.
    int row = 2 * m_sideBar->typeButtonsLayout->spacing();
    for (QRadioButton *kind : {m_sideBar->rbOutFlow, m_sideBar->rbInFlow, m_sideBar->rbRefund}) {
        kind->ensurePolished();
        row += kind->sizeHint().width();
    }
    const QMargins around = panel->layout()->contentsMargins() + m_sideBar->tsAddTransactionLayout->contentsMargins();
    const int available = page.minimumWidth() - around.left() - around.right();
    if (row > available)
        page.setFixedWidth(page.minimumWidth() + row - available);
    connectSideBar();
}

SideBarArea::~SideBarArea()
{
    // The boxes still finish their editing while the window's widgets are destroyed, after this
    // area is gone: the date box must not call back into it (the connections go with the area).
    m_sideBar->edDate->setValidDateString({});
}

ActivityCalendar &SideBarArea::calendar() const
{
    return *m_sideBar->mcActivityCalendar;
}

AmountEdit &SideBarArea::amountBox() const
{
    return *m_sideBar->edAmount;
}

DateEdit &SideBarArea::dateBox() const
{
    return *m_sideBar->edDate;
}

NotesEdit &SideBarArea::notesBox() const
{
    return *m_sideBar->edNotes;
}

CategoryPicker &SideBarArea::picker() const
{
    return *m_sideBar->cbCategory;
}

void SideBarArea::connectSideBar()
{
    Ui::SideBar &bar = *m_sideBar;
    QCalendarWidget *calendar = bar.mcActivityCalendar;
    // A quiet month page: the month in the button-face colour, weekends like other days, the days
    // of the neighbouring months in grey (the calendar's own habit).
    QTextCharFormat plain;
    plain.setForeground(m_host.hostWindow()->palette().color(QPalette::WindowText));
    calendar->setWeekdayTextFormat(Qt::Saturday, plain);
    calendar->setWeekdayTextFormat(Qt::Sunday, plain);
    if (auto *view = calendar->findChild<QAbstractItemView *>()) {
        QPalette face = view->palette();
        face.setColor(QPalette::Base, m_host.hostWindow()->palette().color(QPalette::Button));
        face.setColor(QPalette::AlternateBase, m_host.hostWindow()->palette().color(QPalette::Button));
        view->setPalette(face);
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
    }
    calendar->setFixedHeight(calendar->sizeHint().height());

    connect(calendar, &QCalendarWidget::clicked, this, guarded([this] { mcActivityCalendarClick(); }));
    // The month arrows, the month menu and the year box turn the page without choosing a day: the
    // same day of the new month is chosen, so the period follows the month in view.
    connect(calendar, &QCalendarWidget::currentPageChanged, this, guarded([this](int year, int month) {
                const QDate shown = m_sideBar->mcActivityCalendar->selectedDate();
                if (shown.year() == year && shown.month() == month)
                    return; // the page followed a chosen day, whose own handlers run
                const QDate first(year, month, 1);
                setCalendarDate(first.addDays(std::min(shown.day(), first.daysInMonth()) - 1));
                mcActivityCalendarClick();
            }));
    // Keys move the selection without a click; the mouse's changes are followed by clicked().
    connect(calendar, &QCalendarWidget::selectionChanged, this, guarded([this] {
                if (!m_calendarByPointer)
                    mcActivityCalendarClick();
            }));
    // A double-click on a day, or Enter as its keyboard twin; a style that activates on a single
    // click must not switch the day mode on every click.
    connect(calendar, &QCalendarWidget::activated, this, guarded([this] {
                if (m_calendarByPointer && !m_calendarDoubleClick)
                    return;
                m_calendarDoubleClick = false;
                mcActivityCalendarDblClick();
            }));

    auto *compact = new CompactRadioStyle(QApplication::style()->name());
    compact->setParent(m_host.hostWindow());
    for (QRadioButton *button : {bar.rbOutFlow, bar.rbInFlow, bar.rbRefund})
        button->setStyle(compact);
    for (QRadioButton *button : {bar.rbOutFlow, bar.rbInFlow, bar.rbRefund})
        connect(button, &QRadioButton::clicked, this, guarded([this, button] { rbOutFlowClick(button); }));
    bar.btAddTransaction->setIcon(Icons::get(QStringLiteral("add")));
    bar.btAddSchedule->setIcon(Icons::get(QStringLiteral("recur")));
    connect(bar.cbCategory, &CategoryPicker::addNewChosen, this, guarded([this] {
                CategoryPickerRules::AddNewFromSideBar(
                    m_dm, *m_sideBar->cbCategory, CheckedType(), [this] { m_host.EnsureConnected(); },
                    [this](const CategoryPicker *source, int key) { m_host.CategoriesChanged(source, key); });
            }));
    connect(bar.btAddTransaction, &QPushButton::clicked, this, guarded(this, &SideBarArea::btAddTransactionClick));
    connect(bar.btAddSchedule, &QPushButton::clicked, this, guarded(this, &SideBarArea::btAddScheduleClick));

    bar.edAmount->installEventFilter(this);
    bar.edDate->setValidDateString([this](QString &text) { edDateGetValidDateString(text); });
    const int notesLength = TApplicationSchema::TextColumnSize(QStringLiteral("transactions"), QStringLiteral("notes"));
    bar.edNotes->setMaxLength(notesLength);
    bar.edNotes->setToolTip(QCoreApplication::translate("SideBarArea", "At most %1 characters").arg(notesLength));
    connect(bar.edNotes, &NotesEdit::textCut, this, guarded(this, &SideBarArea::edNotesTextCut));
    connectNotesFill();

    // The explanation of the recurring page reads like a label: no frame, the button-face colour.
    QPalette face = bar.meAddScheduleInfo->palette();
    face.setColor(QPalette::Base, m_host.hostWindow()->palette().color(QPalette::Window));
    bar.meAddScheduleInfo->setPalette(face);
    bar.meAddScheduleInfo->viewport()->setAutoFillBackground(false);

    for (QLabel *value : {bar.laIncome, bar.laExpenses, bar.laNetIncome, bar.laExpectedIncome, bar.laExpectedExpense,
                          bar.laExpectedTotal, bar.laRunningTotal})
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bar.ShapeNetIncome->setFigure(bar.laNetIncome);
    bar.ShapeExpectedTotal->setFigure(bar.laExpectedTotal);
    bar.ShapeBudgetLeft->setFigure(bar.laBudgetLeft);
    bar.ShapeRunningTotal->setFigure(bar.laRunningTotal);

    connect(&m_dm.period(), &PeriodFigures::totalsChanged, this, guarded(this, &SideBarArea::ShowActualTotals));
    connect(&m_dm.period(), &PeriodFigures::totalsChanged, this,
            guarded([this] { showDayActuals(m_dm, *m_sideBar->mcActivityCalendar); }));
    connect(&m_dm.period(), &PeriodFigures::runningTotalChanged, this, guarded(this, &SideBarArea::ShowRunningTotal));
}

void SideBarArea::connectNotesFill()
{
    Ui::SideBar &bar = *m_sideBar;
    m_notesFill = std::make_unique<NotesFill>(
        *bar.edNotes, *bar.cbCategory, *bar.edAmount, m_dm.transactions().notesHistory(),
        NotesFill::Form{[this] { return CheckedType(); },
                        [this](int typeId) {
                            Ui::SideBar &form = *m_sideBar;
                            CategoryPickerRules::rbClicked(typeId == ttIncome   ? *form.rbInFlow
                                                           : typeId == ttRefund ? *form.rbRefund
                                                                                : *form.rbOutFlow);
                        },
                        [this](int typeId, int key) { return m_dm.categories().IndexOfCategory(typeId, key); }});
    for (QRadioButton *button : {bar.rbOutFlow, bar.rbInFlow, bar.rbRefund})
        m_notesFill->watchTypeButton(*button);

    // Under the Add button, shown only while it has something to say.
    m_fillHint = new QLabel(bar.tsAddTransaction);
    m_fillHint->setObjectName(QStringLiteral("laFillHint"));
    m_fillHint->setWordWrap(true);
    m_fillHint->setForegroundRole(QPalette::PlaceholderText);
    QFont small = m_fillHint->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    m_fillHint->setFont(small);
    m_fillHint->hide();
    if (auto *grid = qobject_cast<QGridLayout *>(bar.tsAddTransaction->layout()))
        grid->addWidget(m_fillHint, grid->rowCount(), 0, 1, 2);
    connect(m_notesFill.get(), &NotesFill::hint, this, [this](const QString &text) {
        m_fillHint->setText(text);
        m_fillHint->setVisible(!text.isEmpty());
    });
}

QString SideBarArea::fillHint() const
{
    return m_fillHint && !m_fillHint->isHidden() ? m_fillHint->text() : QString();
}

bool SideBarArea::eventFilter(QObject *watched, QEvent *event)
{
    Ui::SideBar &bar = *m_sideBar;
    if (watched == bar.edAmount) {
        if (event->type() == QEvent::KeyPress)
            CommandGuard::run([this, event] { edAmountKeyPress(*static_cast<QKeyEvent *>(event)); });
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_calendarByPointer = true;
        m_calendarDoubleClick = false;
        break;
    case QEvent::MouseButtonDblClick:
        m_calendarByPointer = true;
        m_calendarDoubleClick = true;
        break;
    case QEvent::KeyPress:
        m_calendarByPointer = false;
        m_calendarDoubleClick = false;
        break;
    default:
        break;
    }
    return false;
}

// --- calendar --------------------------------------------------------------------------------------

double SideBarArea::CalendarDate() const
{
    return Dates::toDays(m_sideBar->mcActivityCalendar->selectedDate());
}

void SideBarArea::setCalendarDate(const QDate &date)
{
    QCalendarWidget *calendar = m_sideBar->mcActivityCalendar;
    const QSignalBlocker quiet(calendar);
    calendar->setSelectedDate(date);
    calendar->setCurrentPage(date.year(), date.month());
    m_sideBar->edDate->setDate(date);
}

int SideBarArea::CalendarMonthKey() const
{
    const QDate date = m_sideBar->mcActivityCalendar->selectedDate();
    return date.year() * 100 + date.month();
}

void SideBarArea::StoreCalendarMonth()
{
    const QDate date = m_sideBar->mcActivityCalendar->selectedDate();
    const QDate first(date.year(), date.month(), 1);
    m_monthFirstDay = Dates::toDays(first);
    m_monthLastDay = Dates::toDays(first.addMonths(1).addDays(-1));
}

void SideBarArea::mcActivityCalendarClick()
{
    const double day = CalendarDate();
    if (CalendarMonthKey() != m_calendarMonth) {
        StoreCalendarMonth();
        // The Categories tab stays on its category across the change of month.
        DataSet &categories = m_dm.categories().quCategories();
        int categoryId = -1;
        if (categories.isOpen() && categories.recNo() >= 0)
            categoryId = categories.value(QStringLiteral("catid")).toInt();
        m_dm.period().SetMonthPeriod(day);
        // The month counts as shown once its period is set: after a failure the next click sets it.
        m_calendarMonth = CalendarMonthKey();
        if (categoryId >= 0)
            categories.locate(QStringLiteral("catid"), categoryId);
        ShowExpected();
        m_host.RefreshOverview();
    }
    m_sideBar->edDate->setDate(Dates::toDate(day));
    if (m_dayMode && day != m_modeDay) {
        m_dayMode = false;
        m_dm.period().SetMonthPeriod(day);
    }
    m_host.ClearTransactionsSelection(AreaHost::TabTransactions);
    m_dm.period().LocateTransactionDate(day);
}

void SideBarArea::mcActivityCalendarDblClick()
{
    const double day = CalendarDate();
    // Another day starts the day mode; the same day switches it. The mode changes only once its
    // period is set, so a failure leaves both as they were.
    const bool dayMode = day != m_modeDay || !m_dayMode;
    if (dayMode)
        m_dm.period().SetDayPeriod(day, 0);
    else
        m_dm.period().SetMonthPeriod(day);
    m_modeDay = day;
    m_dayMode = dayMode;
}

void SideBarArea::showToday()
{
    setCalendarDate(Clock::today());
    m_calendarMonth = CalendarMonthKey();
    StoreCalendarMonth();
}

void SideBarArea::startInMonthMode()
{
    m_dayMode = false;
    m_modeDay = 0;
    CategoryPickerRules::rbClicked(*m_sideBar->rbOutFlow);
}

// --- quick entry -----------------------------------------------------------------------------------

int SideBarArea::CheckedType() const
{
    if (m_sideBar->rbInFlow->isChecked())
        return ttIncome;
    if (m_sideBar->rbRefund->isChecked())
        return ttRefund;
    return ttExpense;
}

void SideBarArea::rbOutFlowClick(QRadioButton *button)
{
    CategoryPickerRules::SideBarTypeClick(m_dm, *m_sideBar->cbCategory, buttonTag(*m_sideBar, button));
}

void SideBarArea::CategoriesChanged(const CategoryPicker *source, int key)
{
    CategoryPickerRules::CategoriesChanged(m_dm, *m_sideBar->cbCategory, source, key);
}

void SideBarArea::ShowQuickEntryCategory(int type, int key)
{
    CategoryPicker &picker = *m_sideBar->cbCategory;
    const int index = m_dm.categories().IndexOfCategory(type, key);
    if (index >= 0 && index < picker.count())
        picker.setCurrentIndex(index);
}

void SideBarArea::edDateGetValidDateString(QString &dateText) const
{
    dateText = m_sideBar->edDate->formatDate(Clock::today());
}

void SideBarArea::edNotesTextCut(int removedCharacters)
{
    m_prompts.showMessage(
        QCoreApplication::translate("SideBarArea", "Notes hold at most %1 characters: the last %2 were left out.")
            .arg(m_sideBar->edNotes->maxLength())
            .arg(removedCharacters));
}

SideBarArea::QuickEntry SideBarArea::addQuickEntry()
{
    m_host.EnsureConnected();
    if (!m_dm.IsConnected())
        return QuickEntry::NotAdded;
    Ui::SideBar &bar = *m_sideBar;

    // A text that is no amount is refused before anything is written; the box keeps it for mending.
    if (!bar.edAmount->commit()) {
        m_prompts.showMessage(bar.edAmount->errorText());
        return QuickEntry::BadAmount;
    }
    bar.edDate->commit();

    m_host.ClearTransactionsSelection(AreaHost::TabTransactions);
    TTransaction transaction;
    m_dm.transactions().FillTransaction(transaction, CheckedType(), Dates::toDays(bar.edDate->date()),
                                        bar.cbCategory->currentIndex(), bar.edAmount->value(), bar.edNotes->text());
    if (!m_dm.transactions().AppendTransaction(transaction))
        return QuickEntry::NotAdded;

    bar.edAmount->setValue(0);
    bar.edNotes->clear();
    // The period's totals were computed again as the row was posted.
    m_notesFill->startEntry();
    m_fillHint->hide();
    m_dm.transactions().RefreshTransactions(transaction.Id);
    m_dm.categories().RefreshCategories(0);
    m_host.ClearTransactionsSelection(AreaHost::TabCategories);
    if (m_dm.categories().quTransCat().isOpen())
        m_dm.categories().quTransCat().locate(QStringLiteral("tid"), transaction.Id);
    m_host.RefreshOverview();
    return QuickEntry::Added;
}

void SideBarArea::btAddTransactionClick()
{
    addQuickEntry();
}

void SideBarArea::edAmountKeyPress(const QKeyEvent &event)
{
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return;
    // After a refused amount the box keeps the focus, so the typing can be put right.
    if (addQuickEntry() != QuickEntry::BadAmount)
        m_sideBar->cbCategory->setFocus(Qt::OtherFocusReason);
}

void SideBarArea::btAddScheduleClick()
{
    // The same command as the Recurring tab's "New" button.
    m_host.AddNewSchedule();
}

void SideBarArea::SyncAddPage()
{
    Ui::SideBar &bar = *m_sideBar;
    bar.pcAdd->setCurrentWidget(m_host.activeTab() == AreaHost::TabSchedule ? bar.tsAddSchedule : bar.tsAddTransaction);
}

// --- figures ---------------------------------------------------------------------------------------

TColor SideBarArea::TotalColor(double good, double bad)
{
    if (good < 0) {
        bad -= good;
        good = 0;
    }
    if (bad < 0) {
        good -= bad;
        bad = 0;
    }
    constexpr int blue = 104;
    int red = 255;
    int green = 255;
    if (good == 0 && bad == 0) {
        // balanced: pale yellow
    } else if (good > bad) {
        const double s = 3 * (good - bad);
        red = s > good ? 102 : 255 - int(std::trunc(s / good * 153));
    } else {
        const double s = 3 * (bad - good);
        green = s > bad ? 102 : 255 - int(std::trunc(s / bad * 153));
    }
    return RGBColor(red, green, blue);
}

void SideBarArea::ShowActualTotals()
{
    Ui::SideBar &bar = *m_sideBar;
    showAmount(bar.laExpenses, m_dm.period().expenses());
    showAmount(bar.laIncome, m_dm.period().income());
    showAmount(bar.laNetIncome, m_dm.period().netIncome());
    bar.ShapeNetIncome->setBrushColor(
        toQColor(TotalColor(m_dm.period().income(), m_dm.period().expenses()), m_host.hostWindow()->palette()));
    bar.ShapeNetIncome->setMeaning(belowZero(m_dm.period().netIncome()));
    ShowExpectedTotal();
    // What is spent changes with the totals, and the month only together with them: the expected
    // figures alone leave it as it is.
    ShowBudgetLeft();
}

void SideBarArea::ShowRunningTotal()
{
    // A month after today's shows the balance carried forward to its end instead (within a
    // hundred years: further out the booked running total stands).
    const int ahead = PeriodFigures::MonthNumber(CalendarDate()) - PeriodFigures::MonthNumber(Dates::toDays(Clock::today()));
    const bool projected = ahead > 0 && ahead <= 1200 && m_dm.IsConnected();
    m_sideBar->laRunningTotalCaption->setText(projected
                                                  ? QCoreApplication::translate("SideBarArea", "Projected Balance:")
                                                  : QCoreApplication::translate("SideBarArea", "Running Total:"));
    // On a large book the balance comes a moment after the month: until then the figure says so.
    if (m_dm.period().RunningTotalPending()) {
        m_sideBar->ShapeRunningTotal->setMeaning({});
        showFigure(m_sideBar->laRunningTotal, QStringLiteral("\u2026"),
                   QCoreApplication::translate("SideBarArea", "Adding up all transactions..."));
        m_sideBar->ShapeRunningTotal->setBrushColor(toQColor(TotalColor(0, 0), m_host.hostWindow()->palette()));
        return;
    }
    const double amount =
        projected ? m_dm.period().ProjectBalance(ahead).months().constLast().endBalance : m_dm.period().RunningTotal();
    showAmount(m_sideBar->laRunningTotal, amount);
    m_sideBar->ShapeRunningTotal->setBrushColor(toQColor(TotalColor(amount, 0), m_host.hostWindow()->palette()));
    m_sideBar->ShapeRunningTotal->setMeaning(belowZero(amount));
}

void SideBarArea::ShowExpected()
{
    m_dm.period().ComputeExpected(CalendarDate());
    Ui::SideBar &bar = *m_sideBar;
    showDayExpected(m_dm, *bar.mcActivityCalendar);
    showAmount(bar.laExpectedIncome, m_dm.period().expectedIncome());
    showAmount(bar.laExpectedExpense, m_dm.period().expectedExpense());
    ShowExpectedTotal();
    // A future month's balance follows the schedules and budgets as well.
    if (PeriodFigures::MonthNumber(CalendarDate()) > PeriodFigures::MonthNumber(Dates::toDays(Clock::today())))
        ShowRunningTotal();
}

void SideBarArea::ShowBudgetLeft()
{
    Ui::SideBar &bar = *m_sideBar;
    const int month = PeriodFigures::MonthNumber(CalendarDate());
    // One reading gives both figures: what the budgeted expense categories have left (a category
    // spent beyond its budget counts as 0, as in Budgets::BudgetLeft) and what they overspent.
    const QVector<Budgets::Figure> figures =
        m_dm.IsConnected() ? m_dm.budgets().MonthFigures(month) : QVector<Budgets::Figure>();
    bar.laBudgetLeftCaption->setVisible(!figures.isEmpty());
    bar.ShapeBudgetLeft->setVisible(!figures.isEmpty());
    if (figures.isEmpty())
        return;
    double left = 0;
    double overspent = 0;
    for (const Budgets::Figure &figure : figures) {
        if (figure.typeId != ttExpense)
            continue;
        left += std::max(0.0, figure.left());
        overspent += std::max(0.0, -figure.left());
    }
    showAmount(bar.laBudgetLeft, left);
    // Green while something is left and nothing is overspent, towards red as the overspending
    // grows against what is left.
    bar.ShapeBudgetLeft->setBrushColor(toQColor(TotalColor(left, overspent), m_host.hostWindow()->palette()));
    bar.ShapeBudgetLeft->setMeaning(overspent > 0 ? QCoreApplication::translate("SideBarArea", "over budget by %1")
                                                        .arg(Formats::formatFloat(Formats::Money, overspent))
                                                  : QString());
}

void SideBarArea::ShowExpectedTotal()
{
    Ui::SideBar &bar = *m_sideBar;
    showAmount(bar.laExpectedTotal,
               m_dm.period().netIncome() + m_dm.period().expectedIncome() - m_dm.period().expectedExpense());
    bar.ShapeExpectedTotal->setBrushColor(
        toQColor(TotalColor(m_dm.period().income() + m_dm.period().expectedIncome(),
                            m_dm.period().expenses() + m_dm.period().expectedExpense()),
                 m_host.hostWindow()->palette()));
    bar.ShapeExpectedTotal->setMeaning(
        belowZero(m_dm.period().netIncome() + m_dm.period().expectedIncome() - m_dm.period().expectedExpense()));
}
