#include "CategoryChart.h"

#include "ChartColours.h"
#include "ChartReader.h"
#include "formats.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QValueAxis>
#include <cmath>

namespace {

// Bottom axis labels: small, in the palette's text colour (the design asks for Arial 7 point; any sans-serif stands
// in).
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
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(2, 4, 6, 2));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    // Amounts on the value axis follow the user's locale (separators).
    chart->setLocalizeNumbers(true);
    chart->setLocale(QLocale());
    setChart(chart); // the view owns the chart
    setRenderHint(QPainter::Antialiasing);
    setRubberBand(QChartView::NoRubberBand);
    setFrameShape(QFrame::StyledPanel);
    setAccessibleName(tr("Six months of the category"));
    m_reader = new ChartReader(*this);
    applyPalette();
}

void CategoryChart::applyPalette()
{
    const ChartColours colours = ChartColours::of(palette());
    chart()->setBackgroundBrush(colours.background);
    setBackgroundBrush(colours.background);
    if (m_months)
        m_months->setLabelsColor(colours.text);
    if (m_amounts) {
        m_amounts->setLabelsColor(colours.text);
        m_amounts->setGridLineColor(colours.grid);
    }
}

void CategoryChart::changeEvent(QEvent *event)
{
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyPalette();
}

CategoryChart::~CategoryChart() = default;

void CategoryChart::showEvent(QShowEvent *event)
{
    QChartView::showEvent(event);
    if (m_stale) {
        m_stale = false;
        Q_EMIT staleShown();
    }
}

void CategoryChart::clear()
{
    m_stale = false;
    QChart *owner = chart();
    owner->removeAllSeries(); // frees the series
    m_series = nullptr;
    m_markers = nullptr;
    for (QAbstractAxis *axis : owner->axes()) {
        owner->removeAxis(axis);
        delete axis; // removed axes are the caller's to free
    }
    m_months = nullptr;
    m_amounts = nullptr;
    m_reader->setFigures({});
}

void CategoryChart::build()
{
    QChart *owner = chart();
    m_series = new QLineSeries;
    m_markers = new QScatterSeries;
    m_markers->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    m_markers->setMarkerSize(9);
    owner->addSeries(m_series); // the chart owns the series
    owner->addSeries(m_markers);

    // One label under each point; a little room on both sides keeps the outer labels whole.
    m_months = new QCategoryAxis;
    m_months->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_months->setLabelsFont(axisFont());
    // Upright, six month names fit side by side even in a narrow chart (level ones would be cut).
    m_months->setLabelsAngle(-90);
    m_months->setGridLineVisible(false);
    owner->addAxis(m_months, Qt::AlignBottom);

    m_amounts = new QValueAxis;
    m_amounts->setTickCount(5);
    m_amounts->setLabelsFont(axisFont());
    owner->addAxis(m_amounts, Qt::AlignLeft);
    applyPalette();
    for (QXYSeries *series : {static_cast<QXYSeries *>(m_series), static_cast<QXYSeries *>(m_markers)}) {
        series->attachAxis(m_months);
        series->attachAxis(m_amounts);
    }
}

void CategoryChart::draw(const QVector<Point> &points, const QColor &color, const QColor &outline)
{
    // The line, its markers and the axes are made once and then given new points, colours and
    // labels: making them anew at every click costs far more than the query behind them.
    m_stale = false;
    if (!m_series)
        build();

    QList<QPointF> line;
    QStringList labels;
    double low = 0;
    double high = 0;
    for (int i = 0; i < points.size(); ++i) {
        line.append(QPointF(i, points[i].value));
        labels.append(points[i].label);
        low = std::min(low, points[i].value);
        high = std::max(high, points[i].value);
    }
    m_series->replace(line);
    m_markers->replace(line);
    QVector<ChartReader::Figure> figures;
    for (int i = 0; i < points.size(); ++i)
        figures.append({tr("%1: %2").arg(points[i].label, Formats::formatFloat(Formats::Money, points[i].value)),
                        line.at(i), m_markers});
    m_reader->setFigures(std::move(figures));
    if (m_series->color() != color || m_series->pen().width() != 3) {
        QPen pen(color);
        pen.setWidth(3);
        m_series->setPen(pen);
        m_markers->setColor(color);
    }
    if (m_markers->borderColor() != outline)
        m_markers->setBorderColor(outline);

    if (m_months->categoriesLabels() != labels) {
        for (const QString &label : m_months->categoriesLabels())
            m_months->remove(label);
        for (int i = 0; i < labels.size(); ++i)
            m_months->append(labels[i], i);
        m_months->setRange(-0.4, std::max(0.0, double(labels.size() - 1)) + 0.4);
    }

    // Six zeros still get a scale, with the line in the middle. The round bounds are worked out
    // aside, so that the chart's axis changes once, and only when they differ.
    if (high - low < 1e-9) {
        low -= 1;
        high += 1;
    }
    // The plot clips what lies outside it: a point on the top edge (or on the bottom edge below
    // zero) would lose half its marker, so the scale reaches a little beyond the outer values.
    const double headroom = (high - low) * 0.08;
    QValueAxis nice;
    nice.setTickCount(m_amounts->tickCount());
    nice.setRange(low < 0 ? low - headroom : low, high + headroom);
    nice.applyNiceNumbers();
    if (nice.min() != m_amounts->min() || nice.max() != m_amounts->max() ||
        nice.tickCount() != m_amounts->tickCount()) {
        m_amounts->setTickCount(nice.tickCount());
        m_amounts->setRange(nice.min(), nice.max());
    }
    const QString format = QStringLiteral("%.") +
                           QString::number(decimalsFor((nice.max() - nice.min()) / std::max(1, nice.tickCount() - 1))) +
                           QStringLiteral("f");
    if (m_amounts->labelFormat() != format)
        m_amounts->setLabelFormat(format);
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
    return m_months ? m_months->categoriesLabels() : QStringList();
}
