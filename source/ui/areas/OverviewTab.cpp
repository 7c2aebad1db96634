// The Overview tab: the chart of the twelve months up to the side bar's month.
#include "areas/OverviewTab.h"

#include "OverviewChart.h"
#include "areas/AreaHost.h"
#include "data_module.h"

#include <QLayout>
#include <QLocale>
#include <QWidget>

OverviewTab::OverviewTab(Tdm &dm, AreaHost &host, QWidget &page)
    : m_dm(dm), m_host(host), m_chart(new OverviewChart(&page))
{
    m_chart->setObjectName(QStringLiteral("Chart2"));
    page.layout()->addWidget(m_chart);
}

OverviewTab::~OverviewTab() = default;

void OverviewTab::DrawOverviewChart()
{
    ++m_overviewRedraws;
    // Without a connection the chart keeps what it showed.
    if (!m_dm.IsConnected())
        return;
    const QVector<OverviewMonth> months = m_dm.period().OverviewMonths(m_host.CalendarDate());
    // The budgeted expenses of the same twelve months, when any budget holds in them.
    QVector<double> budgeted;
    if (!months.isEmpty() &&
        m_dm.budgets().AnyBudgetIn(months.constFirst().monthNumber, months.constLast().monthNumber))
        budgeted = m_dm.budgets().BudgetedExpenses(months.constFirst().monthNumber, months.constLast().monthNumber);
    m_chart->draw(months, QLocale(), budgeted);
}
