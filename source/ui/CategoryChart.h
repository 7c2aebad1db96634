#pragma once

#include <QChartView>
#include <QColor>
#include <QString>
#include <QVector>

class QCategoryAxis;
class ChartReader;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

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
    // Draws one line through the points, left to right, in this colour, each point a round marker
    // of that colour outlined in `outline` (a pale line stays visible); replaces what was drawn.
    void draw(const QVector<Point> &points, const QColor &color, const QColor &outline);

    // A chart out of view is not drawn at every change: it is marked stale, and staleShown() asks
    // for the drawing when it comes into view. draw() and clear() make it current again.
    void setStale() { m_stale = true; }
    bool isStale() const { return m_stale; }

    // What is drawn: the line (none after clear()), its values and its month labels.
    QLineSeries *series() const { return m_series; }
    QVector<double> values() const;
    QStringList labels() const;

Q_SIGNALS:
    void staleShown();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void build();
    // The face, labels and grid in the palette's colours.
    void applyPalette();

    bool m_stale = false;

    // Owned by the chart; none until the first draw() and after clear().
    QLineSeries *m_series = nullptr;
    QScatterSeries *m_markers = nullptr;
    QCategoryAxis *m_months = nullptr;
    QValueAxis *m_amounts = nullptr;
    ChartReader *m_reader = nullptr; // owned by the view
};
