#pragma once

#include <QObject>

class AmountEdit;
class AreaHost;
class OverviewChart;
class QLabel;
class QSpinBox;
class QWidget;
class Tdm;

// The Overview tab: twelve months of income, expenses, net income and the running total up to the
// side bar's month, as one chart, and after them the months ahead with the balance carried forward
// (the number of months and the warning's threshold sit above the chart and are kept in the
// settings file). It is drawn only while its tab is shown (the frame decides when); the draws are
// counted so that a test or bench can tell a redraw from a skipped one.
class OverviewTab final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OverviewTab)

public:
    static constexpr int MaxProjectionMonths = 24;
    static constexpr int DefaultProjectionMonths = 6;

    // Builds the chart and its controls into the tab's page.
    OverviewTab(Tdm &dm, AreaHost &host, QWidget &page);
    ~OverviewTab() override;

    void DrawOverviewChart();

    OverviewChart &chart() const { return *m_chart; }
    int overviewRedraws() const { return m_overviewRedraws; }
    // The controls above the chart and the warning (hidden while the balance stays above the
    // threshold), for tests.
    QSpinBox &monthsBox() const { return *m_months; }
    AmountEdit &thresholdBox() const { return *m_threshold; }
    QLabel &warning() const { return *m_warning; }

private:
    void buildControls(QWidget &page);
    void monthsChanged(int months);
    void thresholdChanged(double threshold);

    Tdm &m_dm;
    AreaHost &m_host;
    // All owned by the page.
    OverviewChart *m_chart = nullptr;
    QSpinBox *m_months = nullptr;
    AmountEdit *m_threshold = nullptr;
    QLabel *m_warning = nullptr;
    int m_overviewRedraws = 0;
};
