#include "OverviewChart.h"

#include "formats.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCursor>
#include <QDate>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

namespace {

const QString IncomeTitle = QStringLiteral("Income");
const QString ExpensesTitle = QStringLiteral("Expenses");
const QString NetTitle = QStringLiteral("Net Income");
const QString RunningTitle = QStringLiteral("Running Total");

QString monthLabel(int monthNumber, const QLocale &locale)
{
    const int year = monthNumber >= 0 ? monthNumber / 12 : -((-monthNumber + 11) / 12);
    return locale.toString(QDate(year, monthNumber - year * 12 + 1, 1), QStringLiteral("MMM,yy"));
}

} // namespace

OverviewChart::OverviewChart(QWidget *parent) : QChartView(parent)
{
    setRenderHint(QPainter::Antialiasing);
    QChart *c = chart();
    c->setBackgroundBrush(Qt::white);
    c->setPlotAreaBackgroundVisible(false);
    c->setMargins(QMargins(4, 4, 4, 4));
    c->legend()->setVisible(true);
    c->legend()->setAlignment(Qt::AlignTop);
}

void OverviewChart::draw(const QVector<OverviewMonth> &months, const QLocale &locale)
{
    QChart *c = chart();
    c->removeAllSeries();
    for (QAbstractAxis *axis : c->axes()) {
        c->removeAxis(axis);
        delete axis;
    }
    m_locale = locale;
    m_labels.clear();

    auto *bars = new QBarSeries;
    auto *income = new QBarSet(IncomeTitle);
    income->setColor(QColor(0, 128, 0));
    income->setBorderColor(Qt::black);
    auto *expenses = new QBarSet(ExpensesTitle);
    expenses->setColor(QColor(255, 0, 0));
    expenses->setBorderColor(Qt::black);
    bars->append(income);
    bars->append(expenses);
    bars->setLabelsVisible(false);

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
    QLineSeries *net = line(NetTitle, netColor);
    QLineSeries *running = line(RunningTitle, runningColor);
    QScatterSeries *netMarks = marks(NetTitle, netColor, QScatterSeries::MarkerShapeCircle);
    QScatterSeries *runningMarks = marks(RunningTitle, runningColor, QScatterSeries::MarkerShapeRectangle);

    double low = 0;
    double high = 0;
    for (int i = 0; i < months.size(); ++i) {
        const OverviewMonth &month = months[i];
        m_labels << monthLabel(month.monthNumber, locale);
        income->append(month.income);
        expenses->append(month.expense);
        net->append(i, month.net);
        netMarks->append(i, month.net);
        running->append(i, month.running);
        runningMarks->append(i, month.running);
        for (const double value : {month.income, month.expense, month.net, month.running}) {
            low = qMin(low, value);
            high = qMax(high, value);
        }
    }

    c->addSeries(bars);
    c->addSeries(net);
    c->addSeries(running);
    c->addSeries(netMarks);
    c->addSeries(runningMarks);
    for (QScatterSeries *series : {netMarks, runningMarks})
        for (QLegendMarker *marker : c->legend()->markers(series))
            marker->setVisible(false);

    auto *monthsAxis = new QBarCategoryAxis;
    monthsAxis->append(m_labels);
    QFont labelFont(QStringLiteral("Arial"));
    labelFont.setPointSize(7);
    monthsAxis->setLabelsFont(labelFont);
    monthsAxis->setLabelsColor(Qt::black);
    auto *amountAxis = new QValueAxis;
    amountAxis->setRange(low, high > low ? high : low + 1);
    amountAxis->applyNiceNumbers();
    amountAxis->setLabelFormat(QStringLiteral("%.0f"));
    c->addAxis(monthsAxis, Qt::AlignBottom);
    c->addAxis(amountAxis, Qt::AlignLeft);
    for (QAbstractSeries *series : c->series()) {
        series->attachAxis(monthsAxis);
        series->attachAxis(amountAxis);
    }

    connect(bars, &QBarSeries::hovered, this, [this](bool status, int index, QBarSet *set) {
        if (status)
            showTip(index, set->label(), set->at(index));
        else
            QToolTip::hideText();
    });
    for (QScatterSeries *series : {netMarks, runningMarks}) {
        connect(series, &QScatterSeries::hovered, this, [this, series](const QPointF &point, bool state) {
            if (state)
                showTip(qRound(point.x()), series->name(), point.y());
            else
                QToolTip::hideText();
        });
    }
}

QVector<double> OverviewChart::figures(const QString &title) const
{
    QVector<double> values;
    for (QAbstractSeries *series : chart()->series()) {
        if (auto *bars = qobject_cast<QBarSeries *>(series)) {
            for (QBarSet *set : bars->barSets())
                if (set->label() == title)
                    for (int i = 0; i < set->count(); ++i)
                        values << set->at(i);
        } else if (auto *line = qobject_cast<QLineSeries *>(series);
                   line && line->type() == QAbstractSeries::SeriesTypeLine && line->name() == title) {
            for (const QPointF &point : line->points())
                values << point.y();
        }
    }
    return values;
}

void OverviewChart::showTip(int index, const QString &series, double value)
{
    const QString month = m_labels.value(index);
    QToolTip::showText(
        QCursor::pos(),
        QStringLiteral("%1\n%2: %3").arg(month, series, Formats::formatFloat(Formats::Money, value, m_locale)), this);
}
