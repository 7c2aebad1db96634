#pragma once

#include <QChartView>
#include <QColor>
#include <QString>
#include <QVector>

class QLineSeries;

// The Categories tab's small chart of one category's last six months: a line on white with round
// markers, month labels below, no title, no legend, no zooming or panning.
class CategoryChart final : public QChartView
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CategoryChart)

public:
    struct Point
    {
        QString label; // e.g. "Mar,24"
        double value = 0;
    };

    explicit CategoryChart(QWidget *parent = nullptr);
    ~CategoryChart() override;

    // Removes the line (and its axes); the chart shows an empty white area.
    void clear();
    // Replaces whatever was drawn by one line through the points, left to right, in this colour,
    // each point a round marker of that colour outlined in `outline` (a pale line stays visible).
    void draw(const QVector<Point> &points, const QColor &color, const QColor &outline);

    // What is drawn: the line (none after clear()), its values and its month labels.
    QLineSeries *series() const { return m_series; }
    QVector<double> values() const;
    QStringList labels() const;

private:
    QLineSeries *m_series = nullptr; // owned by the chart
};
