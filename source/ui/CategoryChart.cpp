#include "CategoryChart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QValueAxis>
#include <cmath>

namespace {

// Bottom axis labels: small, black (the design asks for Arial 7 point; any sans-serif stands in).
QFont axisFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(7);
    return font;
}

// Decimals the value axis needs to tell its ticks apart.
int decimalsFor(double step)
{
    if (step <= 0 || step >= 1)
        return 0;
    return std::min(2, int(std::ceil(-std::log10(step) - 1e-9)));
}

} // namespace

CategoryChart::CategoryChart(QWidget *parent) : QChartView(parent)
{
    auto *chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundBrush(Qt::white);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 4, 6, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    // Amounts on the value axis follow the user's locale (separators).
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale());
    setChart(chart); // the view owns the chart
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
    setBackgroundBrush(Qt::white);
    setFrameShape(QFrame::StyledPanel);
}

CategoryChart::~CategoryChart() = default;

void CategoryChart::clear()
{
    QChart *owner = chart();
    owner->removeAllSeries(); // frees the series
    m_series = nullptr;
    for (QAbstractAxis *axis : owner->axes()) {
        owner->removeAxis(axis);
        delete axis; // removed axes are the caller's to free
    }
}

void CategoryChart::draw(const QVector<Point> &points, const QColor &color, const QColor &outline)
{
    clear();
    QChart *owner = chart();

    auto *series = new QLineSeries;
    QPen pen(color);
    pen.setWidth(3);
    series->setPen(pen);
    series->setColor(color);
    auto *markers = new QScatterSeries;
    markers->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    markers->setMarkerSize(9);
    markers->setColor(color);
    markers->setBorderColor(outline);
    double low = 0;
    double high = 0;
    for (int i = 0; i < points.size(); ++i) {
        series->append(i, points[i].value);
        markers->append(i, points[i].value);
        low = std::min(low, points[i].value);
        high = std::max(high, points[i].value);
    }
    owner->addSeries(series); // the chart owns the series
    owner->addSeries(markers);
    m_series = series;

    // One label under each point; a little room on both sides keeps the outer labels whole.
    auto *months = new QCategoryAxis;
    months->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (int i = 0; i < points.size(); ++i)
        months->append(points[i].label, i);
    months->setRange(-0.4, std::max(0.0, double(points.size() - 1)) + 0.4);
    months->setLabelsFont(axisFont());
    // Upright, six month names fit side by side even in a narrow chart (level ones would be cut).
    months->setLabelsAngle(-90);
    months->setLabelsColor(Qt::black);
    months->setGridLineVisible(false);
    owner->addAxis(months, Qt::AlignBottom);
    series->attachAxis(months);
    markers->attachAxis(months);

    auto *amounts = new QValueAxis;
    // Six zeros still get a scale, with the line in the middle.
    if (high - low < 1e-9) {
        low -= 1;
        high += 1;
    }
    amounts->setRange(low, high);
    amounts->setTickCount(5);
    amounts->applyNiceNumbers();
    amounts->setLabelFormat(
        QStringLiteral("%.") +
        QString::number(decimalsFor((amounts->max() - amounts->min()) / (amounts->tickCount() - 1))) +
        QStringLiteral("f"));
    amounts->setLabelsFont(axisFont());
    amounts->setLabelsColor(Qt::black);
    amounts->setGridLineColor(QColor(225, 225, 225));
    owner->addAxis(amounts, Qt::AlignLeft);
    series->attachAxis(amounts);
    markers->attachAxis(amounts);
}

QVector<double> CategoryChart::values() const
{
    QVector<double> result;
    if (m_series) {
        for (const QPointF &point : m_series->points())
            result.append(point.y());
    }
    return result;
}

QStringList CategoryChart::labels() const
{
    for (QAbstractAxis *axis : chart()->axes(Qt::Horizontal)) {
        if (auto *months = qobject_cast<QCategoryAxis *>(axis))
            return months->categoriesLabels();
    }
    return {};
}
