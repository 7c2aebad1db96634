#include "ActivityCalendar.h"

#include "formats.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

QString money(double value)
{
    return Formats::formatFloat(Formats::Money, value);
}

} // namespace

ActivityCalendar::ActivityCalendar(QWidget *parent) : QCalendarWidget(parent)
{
    if (auto *view = findChild<QAbstractItemView *>()) {
        view->viewport()->installEventFilter(this);
        view->setAccessibleName(tr("Calendar"));
    }
    // Another page puts other days into the cells.
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] { m_cells.clear(); });
    // The marks are drawn; a screen reader hears the chosen day's figures instead.
    connect(this, &QCalendarWidget::selectionChanged, this, [this] { describeSelectedDay(); });
}

ActivityCalendar::~ActivityCalendar() = default;

void ActivityCalendar::setActuals(int year, int month, const CalendarMonthDays &days)
{
    setHalf(year, month, days, true);
}

void ActivityCalendar::setExpected(int year, int month, const CalendarMonthDays &days)
{
    setHalf(year, month, days, false);
}

void ActivityCalendar::setHalf(int year, int month, const CalendarMonthDays &days, bool actual)
{
    const CalendarMonthDays before = m_days;
    const bool sameMonth = year == m_year && month == m_month;
    const double largestExpense = m_largestExpense;
    const double largestIncome = m_largestIncome;
    // Figures of another month replace the whole month; the other half comes with its own call.
    if (!sameMonth) {
        m_year = year;
        m_month = month;
        m_days = CalendarMonthDays(QDate(year, month, 1).daysInMonth());
    }
    for (int index = 0; index < m_days.size(); ++index) {
        const CalendarDay given = index < days.size() ? days.at(index) : CalendarDay{};
        CalendarDay &kept = m_days[index];
        if (actual) {
            kept.income = given.income;
            kept.expense = given.expense;
        } else {
            kept.expectedIncome = given.expectedIncome;
            kept.expectedExpense = given.expectedExpense;
            kept.due = given.due;
        }
    }
    m_largestExpense = 0;
    m_largestIncome = 0;
    for (const CalendarDay &day : std::as_const(m_days)) {
        m_largestExpense = std::max(m_largestExpense, day.expense);
        m_largestIncome = std::max(m_largestIncome, day.income);
    }
    // Bars are drawn to the scale of the month's largest day: while that stays, only the days whose
    // figures changed are drawn again (a quick entry changes one).
    QVector<QDate> changed;
    const bool all = !sameMonth || largestExpense != m_largestExpense || largestIncome != m_largestIncome;
    for (int index = 0; !all && index < m_days.size(); ++index) {
        if (!sameFigures(before.value(index), m_days.at(index)))
            changed.append(QDate(m_year, m_month, index + 1));
    }
    updateDays(all, changed);
    describeSelectedDay();
}

bool ActivityCalendar::sameFigures(const CalendarDay &one, const CalendarDay &other)
{
    return one.income == other.income && one.expense == other.expense &&
           one.expectedIncome == other.expectedIncome && one.expectedExpense == other.expectedExpense &&
           one.due == other.due;
}

void ActivityCalendar::updateDays(bool all, const QVector<QDate> &dates)
{
    auto *view = findChild<QAbstractItemView *>();
    if (!view)
        return;
    QRegion cells;
    for (const QDate &date : dates) {
        const auto drawn = std::find_if(m_cells.cbegin(), m_cells.cend(),
                                        [&date](const QPair<QRect, QDate> &cell) { return cell.second == date; });
        // A day not drawn yet, or drawn elsewhere than now: all of them again.
        if (drawn == m_cells.cend()) {
            all = true;
            break;
        }
        cells += drawn->first;
    }
    if (all)
        view->viewport()->update();
    else if (!cells.isEmpty())
        view->viewport()->update(cells);
}

void ActivityCalendar::describeSelectedDay()
{
    auto *view = findChild<QAbstractItemView *>();
    if (!view)
        return;
    const QString figures = dayToolTip(selectedDate()).replace(QLatin1Char('\n'), QStringLiteral(", "));
    if (view->accessibleDescription() != figures)
        view->setAccessibleDescription(figures);
}

int ActivityCalendar::dayIndex(const QDate &date) const
{
    if (!date.isValid() || date.year() != m_year || date.month() != m_month)
        return -1;
    return date.day() - 1 < m_days.size() ? date.day() - 1 : -1;
}

CalendarDay ActivityCalendar::dayFigures(const QDate &date) const
{
    const int index = dayIndex(date);
    return index < 0 ? CalendarDay{} : m_days.at(index);
}

double ActivityCalendar::expenseShare(const QDate &date) const
{
    const double value = dayFigures(date).expense;
    return value > 0 && m_largestExpense > 0 ? value / m_largestExpense : 0;
}

double ActivityCalendar::incomeShare(const QDate &date) const
{
    const double value = dayFigures(date).income;
    return value > 0 && m_largestIncome > 0 ? value / m_largestIncome : 0;
}

QString ActivityCalendar::dayToolTip(const QDate &date) const
{
    if (dayIndex(date) < 0)
        return {};
    const CalendarDay day = dayFigures(date);
    return tr("%1\nExpenses: %2\nIncome: %3\nExpected expenses: %4\nExpected income: %5")
        .arg(QLocale().toString(date, QLocale::LongFormat), money(day.expense), money(day.income),
             money(day.expectedExpense), money(day.expectedIncome));
}

QDate ActivityCalendar::dateAt(const QPoint &viewportPoint) const
{
    for (const auto &cell : m_cells) {
        if (cell.first.contains(viewportPoint))
            return cell.second;
    }
    return {};
}

void ActivityCalendar::paintCell(QPainter *painter, const QRect &rect, QDate date) const
{
    QCalendarWidget::paintCell(painter, rect, date);
    m_cells.insert({rect.left(), rect.top()}, {rect, date});
    // Days of the neighbouring months stay plain: the marks belong to the month in view.
    if (date.month() != monthShown() || date.year() != yearShown() || dayIndex(date) < 0)
        return;
    const CalendarDay day = m_days.at(dayIndex(date));

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const int room = std::max(3, rect.width() - 8);
    // Expenses under the day number, income over it: both fit the cell's spare height.
    const auto bar = [&](double share, int top, const QColor &color) {
        if (share <= 0)
            return;
        // Drawn on a square-root scale: one large day (the rent) would otherwise shrink every
        // ordinary day to a speck. Even the smallest sum stays visible.
        const int length = std::max(3, int(std::lround(std::sqrt(share) * room)));
        painter->fillRect(QRect(rect.center().x() - length / 2, top, length, 2), color);
    };
    bar(expenseShare(date), rect.bottom() - 2, expenseColor());
    bar(incomeShare(date), rect.top() + 1, incomeColor());
    if (day.due) {
        // In the corner, clear of a two-digit day number.
        const QColor ring = day.expectedIncome > day.expectedExpense ? incomeColor() : expenseColor();
        painter->setPen(QPen(ring, 1.2));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(QRectF(rect.right() - 5.5, rect.top() + 1.5, 4.5, 4.5));
    }
    painter->restore();
}

bool ActivityCalendar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString text = dayToolTip(dateAt(help->pos()));
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, qobject_cast<QWidget *>(watched));
        return true;
    }
    return QCalendarWidget::eventFilter(watched, event);
}

void ActivityCalendar::resizeEvent(QResizeEvent *event)
{
    // Other cell sizes: the next paint records them afresh.
    m_cells.clear();
    QCalendarWidget::resizeEvent(event);
}
