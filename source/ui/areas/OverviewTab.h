#pragma once

#include <QObject>

class AreaHost;
class OverviewChart;
class QWidget;
class Tdm;

// The Overview tab: twelve months of income, expenses, net income and the running total up to the
// side bar's month, as one chart. It is drawn only while its tab is shown (the frame decides when);
// the draws are counted so that a test or bench can tell a redraw from a skipped one.
class OverviewTab final : public QObject
{
    Q_DISABLE_COPY_MOVE(OverviewTab)

public:
    // Builds the chart into the tab's page.
    OverviewTab(Tdm &dm, AreaHost &host, QWidget &page);
    ~OverviewTab() override;

    void DrawOverviewChart();

    OverviewChart &chart() const { return *m_chart; }
    int overviewRedraws() const { return m_overviewRedraws; }

private:
    Tdm &m_dm;
    AreaHost &m_host;
    OverviewChart *m_chart = nullptr; // owned by the page
    int m_overviewRedraws = 0;
};
