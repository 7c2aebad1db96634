#pragma once

#include "PeriodFigures.h"

#include <QChartView>
#include <QLocale>
#include <functional>

class ChartReader;
class QCategoryAxis;
class QBarSet;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

// What the chart shows of the months ahead: from `firstExpected` on, the months' income and
// expenses are expected ones (hatched bars), and the projected balance runs as a dashed line from
// `firstBalance` on (today's month), each point with its tip (the month's occurrences).
struct OverviewProjection
{
    int firstExpected = -1; // -1: nothing projected
    int firstBalance = -1;
    QVector<double> balances; // from firstBalance on
    // The tip of the balance at an index of `balances`: written when it is shown, not at each draw.
    std::function<QString(int)> tip;
    // The month's lowest balance where it falls below the warning's threshold, NaN elsewhere; one
    // per balance.
    QVector<double> lows;
};

// The Overview tab's chart: twelve months of income and expenses as bars side by side, the net
// income and the running total as lines, and the budgeted expenses as a dashed line when any
// budget is set; after them, when asked, months ahead with expected bars and the projected
// balance. Every draw replaces all figures and labels (the series
// objects stay, as rebuilding them costs more than the month switch itself); hovering a bar or a
// point shows its month and figure.
class OverviewChart final : public QChartView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OverviewChart)

public:
    explicit OverviewChart(QWidget *parent = nullptr);

    // budgeted: each month's budgeted expenses, or empty when no budget is set (the line is hidden).
    // The months' income and expenses from projection.firstExpected on are drawn as expected ones;
    // their net income and running total are left out (the projected balance stands for them).
    void draw(const QVector<OverviewMonth> &months, const QLocale &locale = QLocale(),
              const QVector<double> &budgeted = {}, const OverviewProjection &projection = {});

    // The month labels shown under the bars, oldest first.
    QStringList monthLabels() const { return m_labels; }
    // The figures of one series by its title ("Income", "Expenses", "Net Income", "Running Total",
    // "Budgeted Expenses", "Expected Income", "Expected Expenses", "Projected Balance", "Lowest
    // Balance"); none for a
    // series not shown. Bars count every month (0 where the set has none).
    QVector<double> figures(const QString &series) const;
    // The tip of a projected balance's point, by its index among the chart's months.
    QString projectedTip(int index) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build();
    // The face, labels, legend and grid in the palette's colours.
    void applyPalette();
    void fitLegend();
    // Level month labels where each fits the room of its month on a plot this wide, else upright,
    // and on a very narrow plot only some months named, so that no label is cut.
    void fitMonthLabels(qreal plotWidth);
    void showTip(int index, const QString &series, double value);

    QStringList m_labels;
    QLocale m_locale;
    QBarSet *m_income = nullptr;
    QBarSet *m_expenses = nullptr;
    QBarSet *m_expectedIncome = nullptr;
    QBarSet *m_expectedExpenses = nullptr;
    QLineSeries *m_projected = nullptr;
    QScatterSeries *m_projectedMarks = nullptr;
    QScatterSeries *m_lows = nullptr;
    OverviewProjection m_projection;
    QLineSeries *m_net = nullptr;
    QLineSeries *m_running = nullptr;
    QLineSeries *m_budgeted = nullptr;
    QScatterSeries *m_netMarks = nullptr;
    QScatterSeries *m_runningMarks = nullptr;
    QCategoryAxis *m_monthsAxis = nullptr;
    QStringList m_named; // the month labels on the axis, empty for a month left unnamed
    QValueAxis *m_amountAxis = nullptr;
    ChartReader *m_reader = nullptr; // owned by the view
};
