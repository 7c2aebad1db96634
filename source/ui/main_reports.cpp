// The main window's Overview tab.
#include "main.h"

#include "OverviewChart.h"
#include "data_module.h"
#include "ui_main.h"

void TfmMain::buildOverview()
{
    Chart2 = new OverviewChart(m_ui->tsTotal);
    Chart2->setObjectName(QStringLiteral("Chart2"));
    m_ui->tsTotal->layout()->addWidget(Chart2);
}

void TfmMain::DrawOverviewChart()
{
    // Without a connection the chart keeps what it showed.
    if (!m_dm.IsConnected())
        return;
    Chart2->draw(m_dm.period().OverviewMonths(CalendarDate()));
}
