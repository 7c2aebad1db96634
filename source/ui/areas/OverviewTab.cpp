// The Overview tab: the chart of the twelve months up to the side bar's month and of the months ahead.
#include "areas/OverviewTab.h"

#include "CommandGuard.h"
#include "Money.h"
#include "OverviewChart.h"
#include "Storage.h"
#include "areas/AreaHost.h"
#include "clock.h"
#include "data_module.h"
#include "dates.h"
#include "formats.h"
#include "widgets/AmountEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QSpinBox>
#include <QWidget>

namespace {

// Settings keys for the month count and the threshold. buildControls reads them, and monthsChanged
// and thresholdChanged write them.
const QString MonthsKey = QStringLiteral("Overview\\ProjectionMonths");
const QString ThresholdKey = QStringLiteral("Overview\\ProjectionThreshold");
// A tip lists this many of a month's entries, then how many more there are.
constexpr int TipEntries = 12;

QString money(double value)
{
    return Formats::formatFloat(Formats::Money, value);
}

// The tip of a projected month: its closing balance and what moves it.
QString monthTip(const BalanceProjection::Month &month)
{
    // A tip's lines are the month and year, the projected closing balance, the lowest balance with
    // its date, then up to TipEntries entries. With 15 items, 12 entry lines are followed by "and
    // 3 more".
    QStringList lines;
    const QDate first = Dates::toDate(PeriodFigures::MonthFirstDay(month.monthNumber));
    lines << QLocale().toString(first, QStringLiteral("MMMM yyyy"));
    lines << OverviewTab::tr("Projected Balance: %1").arg(money(month.endBalance));
    lines << OverviewTab::tr("Lowest: %1 on %2").arg(money(month.lowestBalance), Formats::formatDate(month.lowestDate));
    for (int i = 0; i < month.items.size() && i < TipEntries; ++i) {
        const BalanceProjection::Item &item = month.items[i];
        // Budget items are described by a fixed text and other items by their notes; empty notes
        // add no part to the line.
        const QString what = item.kind == BalanceProjection::Item::Kind::Budget
                                 ? OverviewTab::tr("budget beyond the schedules")
                                 : item.notes;
        QStringList parts{Formats::formatDate(item.date), item.category};
        if (!what.isEmpty())
            parts << what;
        parts << money(item.amount);
        lines << parts.join(QStringLiteral("  "));
    }
    if (month.items.size() > TipEntries)
        lines << OverviewTab::tr("and %n more", nullptr, int(month.items.size()) - TipEntries);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// The controls are added to the page's layout before the chart, so the bar and the warning sit
// above it. The page must already have a layout.
OverviewTab::OverviewTab(Tdm &dm, AreaHost &host, QWidget &page)
    : m_dm(dm), m_host(host), m_chart(new OverviewChart(&page))
{
    buildControls(page);
    m_chart->setObjectName(QStringLiteral("Chart2"));
    page.layout()->addWidget(m_chart);
}

OverviewTab::~OverviewTab() = default;

void OverviewTab::buildControls(QWidget &page)
{
    auto *bar = new QWidget(&page);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 6, 8, 2);
    row->addWidget(new QLabel(tr("Show the next"), bar));
    m_months = new QSpinBox(bar);
    m_months->setObjectName(QStringLiteral("seProjectionMonths"));
    m_months->setAccessibleName(tr("Months shown ahead"));
    // A stored month count outside 0..MaxProjectionMonths is clamped before it is shown: 30 shows
    // as 24, and -2 shows as 0.
    m_months->setRange(0, MaxProjectionMonths);
    m_months->setValue(
        qBound(0, m_dm.storage().readInteger(MonthsKey, DefaultProjectionMonths), int(MaxProjectionMonths)));
    m_months->setToolTip(tr("Months after this one whose expected income and expenses and projected balance the "
                            "chart shows (0 shows none)"));
    row->addWidget(m_months);
    row->addWidget(new QLabel(tr("months"), bar));
    row->addSpacing(24);
    auto *warnCaption = new QLabel(tr("Warn below"), bar);
    row->addWidget(warnCaption);
    m_threshold = new AmountEdit(bar);
    m_threshold->setObjectName(QStringLiteral("edProjectionThreshold"));
    // The threshold is kept as Money text. An empty or unreadable setting gives no value, and the
    // box starts at 0.
    const std::optional<Money> stored = Money::fromText(m_dm.storage().readString(ThresholdKey));
    m_threshold->setValue(stored ? stored->toDouble() : 0);
    m_threshold->setToolTip(tr("A warning shows above the chart when the projected balance falls below this amount"));
    // Wide enough for a nine-digit negative amount with separators, plus 12 pixels.
    m_threshold->setMaximumWidth(m_threshold->fontMetrics().horizontalAdvance(QStringLiteral("-000,000,000.00")) + 12);
    warnCaption->setBuddy(m_threshold);
    row->addWidget(m_threshold);
    row->addStretch(1);
    page.layout()->addWidget(bar);

    m_warning = new QLabel(&page);
    m_warning->setObjectName(QStringLiteral("laProjectionWarning"));
    m_warning->setWordWrap(true);
    m_warning->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_warning->setStyleSheet(QStringLiteral("QLabel { background: #fde2e1; color: #8f0d0b; border: 1px solid #e8a19e; "
                                            "border-radius: 3px; padding: 4px 8px; margin: 2px 8px; }"));
    m_warning->hide();
    page.layout()->addWidget(m_warning);

    // These are connected only after both boxes have their stored values, so loading them neither
    // writes the settings back nor refreshes the overview.
    connect(m_months, &QSpinBox::valueChanged, this, guarded(this, &OverviewTab::monthsChanged));
    connect(m_threshold, &AmountEdit::valueChanged, this, guarded(this, &OverviewTab::thresholdChanged));
}

void OverviewTab::monthsChanged(int months)
{
    m_dm.storage().writeInteger(MonthsKey, months);
    m_host.RefreshOverview();
}

void OverviewTab::thresholdChanged(double threshold)
{
    // An amount that Money cannot take is stored as empty text, which reads back as 0 at the next
    // start.
    const std::optional<Money> amount = Money::fromDouble(threshold);
    m_dm.storage().writeString(ThresholdKey, amount ? amount->toText() : QString());
    m_host.RefreshOverview();
}

void OverviewTab::DrawOverviewChart()
{
    // The count also grows on calls that return early below.
    ++m_overviewRedraws;
    // Without a connection the chart keeps what it showed.
    if (!m_dm.IsConnected())
        return;
    QVector<OverviewMonth> months = m_dm.period().OverviewMonths(m_host.CalendarDate());
    if (months.isEmpty())
        return;
    const int ahead = m_months->value();
    const int todayMonth = PeriodFigures::MonthNumber(Dates::toDays(Clock::today()));
    const int calendarMonth = months.constLast().monthNumber;
    // The chart goes on past the calendar's month only from today's month on: a chart of the past
    // ends where it ends. A calendar beyond today's month shows its months projected.
    const bool projected = calendarMonth >= todayMonth && (ahead > 0 || calendarMonth > todayMonth);
    // The horizon reaches the calendar's month even when fewer months are asked for. Ahead 3 with
    // the calendar 5 months after today projects 5 months. For a past calendar month the
    // difference is negative, so ahead is used.
    const BalanceProjection projection = m_dm.period().ProjectBalance(std::max(ahead, calendarMonth - todayMonth));

    const double threshold = m_threshold->value();
    OverviewProjection view;
    if (projected) {
        // Appends empty months after the calendar's month up to todayMonth + ahead. With the
        // calendar on today's month and ahead 6, six months are added. With the calendar already
        // past that point, none are added.
        for (int month = calendarMonth + 1; month <= todayMonth + ahead; ++month) {
            OverviewMonth next;
            next.monthNumber = month;
            months << next;
        }
        // Each month the projection covers adds a closing balance, and adds a low only where it
        // falls below the threshold (NaN otherwise). Today's month keeps its booked income and
        // expense, so expected figures start at the following month. firstBalance and
        // firstExpected hold the indexes where the two series begin.
        for (int i = 0; i < months.size(); ++i) {
            const BalanceProjection::Month *future = projection.month(months[i].monthNumber);
            if (!future)
                continue;
            if (view.firstBalance < 0)
                view.firstBalance = i;
            view.balances << future->endBalance;
            view.lows << (future->lowestBalance < threshold ? future->lowestBalance : qQNaN());
            if (months[i].monthNumber == todayMonth)
                continue;
            if (view.firstExpected < 0)
                view.firstExpected = i;
            months[i].income = future->income;
            months[i].expense = future->expense;
            months[i].net = future->income - future->expense;
            months[i].running = future->endBalance;
        }
    }

    // The budgeted expenses of the same months, when any budget holds in them.
    QVector<double> budgeted;
    // Months cannot be empty here, since the early return guards it and the loop above only
    // appends. The range spans the past and projected months alike.
    const int first = months.constFirst().monthNumber;
    const int last = months.constLast().monthNumber;
    if (m_dm.budgets().AnyBudgetIn(first, last))
        budgeted = m_dm.budgets().BudgetedExpenses(first, last);
    if (!view.balances.isEmpty()) {
        const int firstMonth = months[view.firstBalance].monthNumber;
        // The projection is captured by value, so the chart can still ask for tips after this
        // method returns. The argument counts from the first balance month: with firstMonth as
        // today's month, 2 gives the tip of the month two after it.
        view.tip = [projection, firstMonth](int ahead) {
            const BalanceProjection::Month *month = projection.month(firstMonth + ahead);
            return month ? monthTip(*month) : QString();
        };
    }
    m_chart->draw(months, QLocale(), budgeted, view);

    // The warning looks at the rest of today's month and the months asked for.
    const std::optional<BalanceProjection::Fall> fall = projection.firstFallBelow(threshold, todayMonth + ahead);
    m_warning->setVisible(fall.has_value());
    if (fall)
        m_warning->setText(tr("The balance is projected to fall below %1 on %2 (%3).")
                               .arg(money(threshold), Formats::formatDate(fall->date), money(fall->lowestBalance)));
}
