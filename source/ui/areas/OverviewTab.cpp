// The Overview tab: the chart of the twelve months up to the side bar's month.
#include "areas/OverviewTab.h"

#include "OverviewChart.h"
#include "areas/AreaHost.h"
#include "data_module.h"

#include <QLayout>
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
    m_chart->draw(m_dm.period().OverviewMonths(m_host.CalendarDate()));
}
