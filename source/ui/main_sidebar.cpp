// The side bar's refreshes: the figures, the expected amounts and the views after a change.
#include "main.h"

#include "data_module.h"
#include "model.h"

void TfmMain::RefreshAfterChange()
{
    if (!m_dm.IsConnected())
        return;
    m_dm.RefreshTransactions(0);
    m_dm.RefreshCategories(0);
    m_dm.ComputeTotals(true);
    ShowExpected();
    RefreshOverview();
}

void TfmMain::ShowExpected()
{
    m_dm.ComputeExpected(m_calendarDate);
}

void TfmMain::RefreshOverview()
{
    // The overview chart is drawn only while its tab is shown.
    if (activeTab() == TabOverview)
        ++m_overviewRedraws;
}

void TfmMain::SyncAddPage()
{
    // The quick-entry pages of the side bar follow the active tab; they arrive with the side bar.
}

void TfmMain::CategoriesChanged()
{
    m_dm.LoadCategories();
    m_dm.RefreshCategories(0);
}

int TfmMain::CheckedType() const
{
    return ttExpense;
}
