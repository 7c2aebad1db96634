#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVector>

class QAbstractSeries;
class QChartView;

// A chart's figures as text, for the keyboard and a screen reader: the chart takes focus by Tab,
// the arrow keys (Home, End) step from figure to figure and show each in a tip at its point, and
// the view's accessible description lists them all.
class ChartReader final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChartReader)

public:
    struct Figure
    {
        QString text;  // e.g. "Mar 2024, Income: 2,450.00"
        QPointF value; // where it is drawn, in the series' values
        QAbstractSeries *series = nullptr;
    };

    // Reads the view it is made for (and is owned by it).
    explicit ChartReader(QChartView &view);

    void setFigures(QVector<Figure> figures);
    int current() const { return m_current; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCurrent();

    QChartView &m_view;
    QVector<Figure> m_figures;
    int m_current = 0;
};
