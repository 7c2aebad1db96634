#pragma once

#include "CalendarDay.h"

#include <QCalendarWidget>
#include <QColor>
#include <QMap>
#include <QPair>
#include <QRect>

// The side bar's month calendar with the month's activity drawn in each day's cell: a bar in the
// expense colour under the day and one in the income colour over it, each sized by the day's sum relative to the
// month's largest day of that kind, and a ring for a day on which a schedule falls due. Hovering a
// day shows its booked and expected totals. The figures are handed in per month (they are read
// once per change or month switch); painting only reads them.
class ActivityCalendar final : public QCalendarWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ActivityCalendar)

public:
    explicit ActivityCalendar(QWidget *parent = nullptr);
    ~ActivityCalendar() override;

    static QColor expenseColor() { return {220, 0, 0}; }
    static QColor incomeColor() { return {0, 140, 0}; }

    // The booked, or the expected, half of the figures of a month (one entry per day; an empty
    // list clears that half). Repaints.
    void setActuals(int year, int month, const CalendarMonthDays &days);
    void setExpected(int year, int month, const CalendarMonthDays &days);

    // The figures of a day; all zero for a day outside the month the figures are for.
    CalendarDay dayFigures(const QDate &date) const;
    // The length of a day's expense or income bar as a share (0..1) of the full length: the day's
    // sum over the largest of the month; 0 when the day has none.
    double expenseShare(const QDate &date) const;
    double incomeShare(const QDate &date) const;
    // The hover text of a day; empty for a day outside the month the figures are for.
    QString dayToolTip(const QDate &date) const;
    // The day drawn at a point of the calendar's view (invalid between cells).
    QDate dateAt(const QPoint &viewportPoint) const;

protected:
    void paintCell(QPainter *painter, const QRect &rect, QDate date) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setHalf(int year, int month, const CalendarMonthDays &days, bool actual);
    static bool sameFigures(const CalendarDay &one, const CalendarDay &other);
    // Has the given days drawn again, or every day when `all` is set or a day's cell is not known.
    void updateDays(bool all, const QVector<QDate> &dates);
    int dayIndex(const QDate &date) const;
    // The chosen day's figures as the calendar's accessible description.
    void describeSelectedDay();

    int m_year = 0;
    int m_month = 0;
    CalendarMonthDays m_days;
    double m_largestExpense = 0;
    double m_largestIncome = 0;
    // Where each day was last drawn, keyed by the cell's corner: the view knows rows and columns only.
    mutable QMap<QPair<int, int>, QPair<QRect, QDate>> m_cells;
};
