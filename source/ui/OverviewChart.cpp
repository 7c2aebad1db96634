#include "OverviewChart.h"

#include "ChartColours.h"
#include "ChartReader.h"

#include "formats.h"

#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QCursor>
#include <QDate>
#include <QFontMetrics>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QValueAxis>

#include <cmath>

namespace {

QString IncomeTitle()
{
    return OverviewChart::tr("Income");
}
QString ExpensesTitle()
{
    return OverviewChart::tr("Expenses");
}
QString NetTitle()
{
    return OverviewChart::tr("Net Income");
}
QString RunningTitle()
{
    return OverviewChart::tr("Running Total");
}
QString BudgetedTitle()
{
    return OverviewChart::tr("Budgeted Expenses");
}
QString ExpectedIncomeTitle()
{
    return OverviewChart::tr("Expected Income");
}
QString ExpectedExpensesTitle()
{
    return OverviewChart::tr("Expected Expenses");
}
QString ProjectedTitle()
{
    return OverviewChart::tr("Projected Balance");
}
QString LowestTitle()
{
    return OverviewChart::tr("Lowest Balance");
}

QString monthLabel(int monthNumber, const QLocale &locale)
{
    const int year = monthNumber >= 0 ? monthNumber / 12 : -((-monthNumber + 11) / 12);
    return locale.toString(QDate(year, monthNumber - year * 12 + 1, 1),
                           OverviewChart::tr("MMM,yy", "a month on a chart, as a date format"));
}

} // namespace

OverviewChart::OverviewChart(QWidget *parent) : QChartView(parent)
{
    setAccessibleName(tr("Overview of the months"));
    setRenderHint(QPainter::Antialiasing);
    QChart *c = chart();
    c->setPlotAreaBackgroundVisible(false);
    c->setMargins(QMargins(4, 4, 4, 4));
    c->legend()->setVisible(true);
    c->legend()->setAlignment(Qt::AlignTop);
    build();
    m_reader = new ChartReader(*this);
    applyPalette();
}

namespace {

// Series and legend entries are shown or hidden only when that changes: each change lays the
// chart out again.
void showSeries(QAbstractSeries *series, QLegend *legend, bool visible)
{
    if (series->isVisible() != visible)
        series->setVisible(visible);
    for (QLegendMarker *marker : legend->markers(series))
        if (marker->isVisible() != visible)
            marker->setVisible(visible);
}

// The amount axis's range widened to round numbers and its number of ticks, as the axis's own
// "nice numbers" give them but always from five ticks, so that a range gives the same scale
// whatever was shown before (and the axis is set once per draw, not twice).
struct NiceScale
{
    double min = 0;
    double max = 1;
    int ticks = 5;
};

double niceNumber(double x, bool ceiling)
{
    const double power = std::pow(10.0, std::floor(std::log10(x)));
    const double q = x / power;
    if (ceiling)
        return (q <= 1 ? 1 : q <= 2 ? 2 : q <= 5 ? 5 : 10) * power;
    return (q < 1.5 ? 1 : q < 3 ? 2 : q < 7 ? 5 : 10) * power;
}

NiceScale niceScale(double low, double high)
{
    constexpr int BaseTicks = 5;
    if (!(high > low) || !std::isfinite(high - low))
        return {low, low + 1, 2};
    const double step = niceNumber(niceNumber(high - low, true) / (BaseTicks - 1), false);
    const double first = std::floor(low / step);
    const double last = std::ceil(high / step);
    return {first * step, last * step, int(last - first) + 1};
}

} // namespace

void OverviewChart::applyPalette()
{
    const ChartColours colours = ChartColours::of(palette());
    chart()->setBackgroundBrush(colours.background);
    setBackgroundBrush(colours.background);
    chart()->legend()->setLabelColor(colours.text);
    m_monthsAxis->setLabelsColor(colours.text);
    m_amountAxis->setLabelsColor(colours.text);
    m_amountAxis->setGridLineColor(colours.grid);
    m_amountAxis->setLinePenColor(colours.grid);
    m_monthsAxis->setLinePenColor(colours.grid);
}

void OverviewChart::changeEvent(QEvent *event)
{
    QChartView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyPalette();
}

void OverviewChart::build()
{
    QChart *c = chart();
    // Income and expenses side by side, each a stack of the booked and the expected amount: a
    // month has one or the other, so the expected bars of the months ahead (the same hues, hatched)
    // take the places of the booked ones.
    auto *incomeBars = new QStackedBarSeries;
    auto *expenseBars = new QStackedBarSeries;
    const auto solid = [](const QString &title, const QColor &color) {
        auto *set = new QBarSet(title);
        set->setColor(color);
        set->setBorderColor(Qt::black);
        return set;
    };
    const auto hatched = [](const QString &title, const QColor &color) {
        auto *set = new QBarSet(title);
        set->setBrush(QBrush(color, Qt::BDiagPattern));
        set->setBorderColor(color);
        return set;
    };
    m_income = solid(IncomeTitle(), QColor(0, 128, 0));
    m_expenses = solid(ExpensesTitle(), QColor(255, 0, 0));
    m_expectedIncome = hatched(ExpectedIncomeTitle(), QColor(0, 128, 0));
    m_expectedExpenses = hatched(ExpectedExpensesTitle(), QColor(255, 0, 0));
    incomeBars->append(m_income);
    incomeBars->append(m_expectedIncome);
    expenseBars->append(m_expenses);
    expenseBars->append(m_expectedExpenses);
    for (QStackedBarSeries *series : {incomeBars, expenseBars}) {
        series->setLabelsVisible(false);
        series->setBarWidth(0.6);
    }

    // Each line carries its points as a marker series of the same colour, circles for the net
    // income and squares for the running total; the legend lists the lines only.
    const auto line = [](const QString &title, const QColor &color) {
        auto *series = new QLineSeries;
        series->setName(title);
        series->setPen(QPen(color, 3));
        return series;
    };
    const auto marks = [](const QString &title, const QColor &color, QScatterSeries::MarkerShape shape) {
        auto *series = new QScatterSeries;
        series->setName(title);
        series->setMarkerShape(shape);
        series->setMarkerSize(9);
        series->setColor(color);
        series->setBorderColor(color.darker(140));
        return series;
    };
    const QColor netColor(32, 74, 135);
    const QColor runningColor(245, 121, 0);
    m_net = line(NetTitle(), netColor);
    m_running = line(RunningTitle(), runningColor);
    m_netMarks = marks(NetTitle(), netColor, QScatterSeries::MarkerShapeCircle);
    m_runningMarks = marks(RunningTitle(), runningColor, QScatterSeries::MarkerShapeRectangle);
    // The balance carried forward: the running total's colour, dashed, its points hollow.
    m_projected = line(ProjectedTitle(), runningColor);
    m_projected->setPen(QPen(runningColor, 3, Qt::DashLine));
    m_projectedMarks = marks(ProjectedTitle(), runningColor, QScatterSeries::MarkerShapeRectangle);
    m_projectedMarks->setColor(Qt::white);
    m_projectedMarks->setBorderColor(runningColor);
    // Where a month ahead dips below the warning's threshold between its closing balances.
    m_lows = marks(LowestTitle(), QColor(204, 0, 0), QScatterSeries::MarkerShapeTriangle);
    m_lows->setMarkerSize(11);
    // The plan beside what was spent: dashed, in a darker red than the expense bars.
    m_budgeted = line(BudgetedTitle(), QColor(164, 0, 0));
    m_budgeted->setPen(QPen(QColor(164, 0, 0), 2, Qt::DashLine));
    m_budgeted->setVisible(false);

    c->addSeries(incomeBars);
    c->addSeries(expenseBars);
    c->addSeries(m_net);
    c->addSeries(m_running);
    c->addSeries(m_projected);
    c->addSeries(m_budgeted);
    c->addSeries(m_netMarks);
    c->addSeries(m_runningMarks);
    c->addSeries(m_projectedMarks);
    c->addSeries(m_lows);
    // In the legend lines show as lines (the projected balance dashed), the low points as their
    // shape, the bars as squares of their fill.
    for (QXYSeries *series : std::initializer_list<QXYSeries *>{m_net, m_running, m_projected, m_budgeted, m_lows})
        for (QLegendMarker *marker : c->legend()->markers(series))
            marker->setShape(QLegend::MarkerShapeFromSeries);
    for (QScatterSeries *series : {m_netMarks, m_runningMarks, m_projectedMarks})
        for (QLegendMarker *marker : c->legend()->markers(series))
            marker->setVisible(false);

    // A month's label sits under its bars; a category axis can leave months unnamed, which a
    // narrow chart needs.
    m_monthsAxis = new QCategoryAxis;
    m_monthsAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    m_monthsAxis->setGridLineVisible(false);
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPointSize(7);
    m_monthsAxis->setLabelsFont(labelFont);
    m_amountAxis = new QValueAxis;
    m_amountAxis->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(m_monthsAxis, Qt::AlignBottom);
    c->addAxis(m_amountAxis, Qt::AlignLeft);
    for (QAbstractSeries *series : c->series()) {
        series->attachAxis(m_monthsAxis);
        series->attachAxis(m_amountAxis);
    }

    for (QStackedBarSeries *series : {incomeBars, expenseBars}) {
        connect(series, &QStackedBarSeries::hovered, this, [this](bool status, int index, QBarSet *set) {
            if (status)
                showTip(index, set->label(), set->at(index));
            else
                QToolTip::hideText();
        });
    }
    for (QScatterSeries *series : {m_projectedMarks, m_lows}) {
        connect(series, &QScatterSeries::hovered, this, [this](const QPointF &point, bool state) {
            if (state)
                QToolTip::showText(QCursor::pos(), projectedTip(qRound(point.x())), this);
            else
                QToolTip::hideText();
        });
    }
    // The room of a month is known once the chart has laid out its plot.
    connect(c, &QChart::plotAreaChanged, this, [this](const QRectF &plot) { fitMonthLabels(plot.width()); });
    connect(m_budgeted, &QLineSeries::hovered, this, [this](const QPointF &point, bool state) {
        if (state)
            showTip(qRound(point.x()), m_budgeted->name(),
                    m_budgeted->at(qBound(0, qRound(point.x()), int(m_budgeted->count()) - 1)).y());
        else
            QToolTip::hideText();
    });
    for (QScatterSeries *series : {m_netMarks, m_runningMarks}) {
        connect(series, &QScatterSeries::hovered, this, [this, series](const QPointF &point, bool state) {
            if (state)
                showTip(qRound(point.x()), series->name(), point.y());
            else
                QToolTip::hideText();
        });
    }
}

void OverviewChart::draw(const QVector<OverviewMonth> &months, const QLocale &locale, const QVector<double> &budgeted,
                         const OverviewProjection &projection)
{
    m_locale = locale;
    m_projection = projection;
    const int firstExpected = projection.firstExpected >= 0 ? projection.firstExpected : int(months.size());
    QStringList labels;
    QList<qreal> income;
    QList<qreal> expenses;
    QList<qreal> expectedIncome;
    QList<qreal> expectedExpenses;
    QList<QPointF> net;
    QList<QPointF> running;
    double low = 0;
    double high = 0;
    const auto span = [&low, &high](double value) {
        low = qMin(low, value);
        high = qMax(high, value);
    };
    for (int i = 0; i < months.size(); ++i) {
        const OverviewMonth &month = months[i];
        labels << monthLabel(month.monthNumber, locale);
        const bool expected = i >= firstExpected;
        income << (expected ? 0 : month.income);
        expenses << (expected ? 0 : month.expense);
        expectedIncome << (expected ? month.income : 0);
        expectedExpenses << (expected ? month.expense : 0);
        span(month.income);
        span(month.expense);
        if (expected)
            continue;
        net << QPointF(i, month.net);
        running << QPointF(i, month.running);
        span(month.net);
        span(month.running);
    }
    // Every figure is replaced; the bar sets take their values anew.
    for (const auto &[set, values] :
         {std::pair{m_income, &income}, std::pair{m_expenses, &expenses}, std::pair{m_expectedIncome, &expectedIncome},
          std::pair{m_expectedExpenses, &expectedExpenses}}) {
        set->remove(0, set->count());
        set->append(*values);
    }
    m_net->replace(net);
    m_netMarks->replace(net);
    m_running->replace(running);
    m_runningMarks->replace(running);
    QList<QPointF> projected;
    for (int i = 0; i < projection.balances.size() && projection.firstBalance + i < months.size(); ++i) {
        projected << QPointF(projection.firstBalance + i, projection.balances[i]);
        span(projection.balances[i]);
    }
    m_projected->replace(projected);
    m_projectedMarks->replace(projected);
    QList<QPointF> lows;
    for (int i = 0; i < projection.lows.size() && projection.firstBalance + i < months.size(); ++i) {
        if (qIsNaN(projection.lows[i]))
            continue;
        lows << QPointF(projection.firstBalance + i, projection.lows[i]);
        span(projection.lows[i]);
    }
    QLegend *legend = chart()->legend();
    m_lows->replace(lows);
    showSeries(m_lows, legend, !lows.isEmpty());
    const bool anyExpected = firstExpected < months.size();
    showSeries(m_projected, legend, !projected.isEmpty());
    showSeries(m_projectedMarks, legend, !projected.isEmpty());
    for (QBarSet *set : {m_expectedIncome, m_expectedExpenses})
        for (QLegendMarker *marker : legend->markers())
            if (marker->label() == set->label() && marker->isVisible() != anyExpected)
                marker->setVisible(anyExpected);
    QList<QPointF> plan;
    for (int i = 0; i < budgeted.size() && i < months.size(); ++i) {
        plan << QPointF(i, budgeted[i]);
        span(budgeted[i]);
    }
    m_budgeted->replace(plan);
    showSeries(m_budgeted, legend, !plan.isEmpty());
    fitLegend();
    if (labels != m_labels) {
        m_labels = labels;
        m_monthsAxis->setRange(-0.5, labels.size() - 0.5);
        fitMonthLabels(chart()->plotArea().width());
    }
    const NiceScale scale = niceScale(low, high);
    if (m_amountAxis->min() != scale.min || m_amountAxis->max() != scale.max)
        m_amountAxis->setRange(scale.min, scale.max);
    if (m_amountAxis->tickCount() != scale.ticks)
        m_amountAxis->setTickCount(scale.ticks);

    // Each month's figures as one text, read with the arrows or by a screen reader.
    const auto money = [&locale](double value) { return Formats::formatFloat(Formats::Money, value, locale); };
    QVector<ChartReader::Figure> figures;
    for (int i = 0; i < months.size(); ++i) {
        const OverviewMonth &month = months[i];
        QString text = i >= firstExpected ? tr("%1: expected income %2, expected expenses %3")
                                                .arg(labels[i], money(month.income), money(month.expense))
                                          : tr("%1: income %2, expenses %3, net income %4, running total %5")
                                                .arg(labels[i], money(month.income), money(month.expense),
                                                     money(month.net), money(month.running));
        const int ahead = i - projection.firstBalance;
        if (ahead >= 0 && ahead < projection.balances.size())
            text += tr(", projected balance %1").arg(money(projection.balances[ahead]));
        if (i < budgeted.size())
            text += tr(", budgeted expenses %1").arg(money(budgeted[i]));
        figures.append({text, QPointF(i, std::max(month.income, month.expense)), m_net});
    }
    m_reader->setFigures(std::move(figures));
}

QString OverviewChart::projectedTip(int index) const
{
    const int ahead = index - m_projection.firstBalance;
    if (!m_projection.tip || m_projection.firstBalance < 0 || ahead < 0 || ahead >= m_projection.balances.size())
        return {};
    return m_projection.tip(ahead);
}

void OverviewChart::resizeEvent(QResizeEvent *event)
{
    QChartView::resizeEvent(event);
    fitLegend();
}

void OverviewChart::fitLegend()
{
    // The legend stands above the plot while its entries fit there in one row, and in a column
    // beside it when they do not (the months ahead bring up to nine), so that every title stays
    // whole; a chart too narrow to give a column a third of its width keeps the row.
    QLegend *legend = chart()->legend();
    const QFontMetrics metrics(legend->font());
    int row = 0;
    int column = 0;
    for (const QLegendMarker *marker : legend->markers()) {
        if (!marker->isVisible())
            continue;
        const int entry = metrics.horizontalAdvance(marker->label()) + metrics.height() + 24;
        row += entry;
        column = std::max(column, entry);
    }
    const Qt::Alignment wanted = row <= width() - 16 || column > width() / 3 ? Qt::AlignTop : Qt::AlignRight;
    if (legend->alignment() != wanted)
        legend->setAlignment(wanted);
}

void OverviewChart::fitMonthLabels(qreal plotWidth)
{
    if (m_labels.isEmpty() || plotWidth <= 0)
        return;
    const QFontMetrics metrics(m_monthsAxis->labelsFont());
    int widest = 0;
    for (const QString &label : std::as_const(m_labels))
        widest = qMax(widest, metrics.horizontalAdvance(label));
    const qreal room = plotWidth / m_labels.size();
    // The axis wants room around each label beyond its text (margins, padding): a label that
    // would not clearly fit level is turned upright rather than cut, and where even upright ones
    // crowd, only every second (third, ...) month is named, the latest always.
    const bool level = widest * 3 / 2 + 16 <= room;
    const int uprightNeeds = metrics.height() + 14;
    const int step = level || room >= uprightNeeds ? 1 : int(std::ceil(uprightNeeds / room));
    QStringList named;
    for (int i = 0; i < m_labels.size(); ++i)
        named << ((m_labels.size() - 1 - i) % step == 0 ? m_labels[i] : QString());

    const int angle = level ? 0 : -90;
    if (m_monthsAxis->labelsAngle() != angle)
        m_monthsAxis->setLabelsAngle(angle);
    if (m_named == named)
        return;
    m_named = named;
    for (const QString &label : m_monthsAxis->categoriesLabels())
        m_monthsAxis->remove(label);
    for (int i = 0; i < named.size(); ++i) {
        if (!named[i].isEmpty())
            m_monthsAxis->append(named[i], i);
    }
}

QVector<double> OverviewChart::figures(const QString &title) const
{
    QVector<double> values;
    for (QAbstractSeries *series : chart()->series()) {
        if (auto *bars = qobject_cast<QAbstractBarSeries *>(series)) {
            for (QBarSet *set : bars->barSets())
                if (set->label() == title)
                    for (int i = 0; i < set->count(); ++i)
                        values << set->at(i);
        } else if (series == m_lows && m_lows->isVisible() && title == LowestTitle()) {
            for (const QPointF &point : m_lows->points())
                values << point.y();
        } else if (auto *line = qobject_cast<QLineSeries *>(series); line && line->isVisible() &&
                                                                     line->type() == QAbstractSeries::SeriesTypeLine &&
                                                                     line->name() == title) {
            for (const QPointF &point : line->points())
                values << point.y();
        }
    }
    return values;
}

void OverviewChart::showTip(int index, const QString &series, double value)
{
    const QString month = m_labels.value(index);
    QToolTip::showText(QCursor::pos(),
                       tr("%1\n%2: %3").arg(month, series, Formats::formatFloat(Formats::Money, value, m_locale)),
                       this);
}
