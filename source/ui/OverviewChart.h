#pragma once

#include "PeriodFigures.h"

#include <QChartView>
#include <QLocale>

class QCategoryAxis;
class QBarSet;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

// The Overview tab's chart: twelve months of income and expenses as bars side by side, the net
// income and the running total as lines, and the budgeted expenses as a dashed line when any
// budget is set. Every draw replaces all figures and labels (the series
// objects stay, as rebuilding them costs more than the month switch itself); hovering a bar or a
// point shows its month and figure.
class OverviewChart final : public QChartView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OverviewChart)

public:
    explicit OverviewChart(QWidget *parent = nullptr);

    // budgeted: each month's budgeted expenses, or empty when no budget is set (the line is hidden).
    void draw(const QVector<OverviewMonth> &months, const QLocale &locale = QLocale(),
              const QVector<double> &budgeted = {});

    // The month labels shown under the bars, oldest first.
    QStringList monthLabels() const { return m_labels; }
    // The figures of one series by its title ("Income", "Expenses", "Net Income", "Running Total",
    // "Budgeted Expenses"); none for a series not shown.
    QVector<double> figures(const QString &series) const;

private:
    void build();
    // Level month labels where each fits the room of its month on a plot this wide, else upright,
    // and on a very narrow plot only some months named, so that no label is cut.
    void fitMonthLabels(qreal plotWidth);
    void showTip(int index, const QString &series, double value);

    QStringList m_labels;
    QLocale m_locale;
    QBarSet *m_income = nullptr;
    QBarSet *m_expenses = nullptr;
    QLineSeries *m_net = nullptr;
    QLineSeries *m_running = nullptr;
    QLineSeries *m_budgeted = nullptr;
    QScatterSeries *m_netMarks = nullptr;
    QScatterSeries *m_runningMarks = nullptr;
    QCategoryAxis *m_monthsAxis = nullptr;
    QStringList m_named; // the month labels on the axis, empty for a month left unnamed
    QValueAxis *m_amountAxis = nullptr;
};
