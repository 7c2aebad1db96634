// The main window's two printed reports.
#include "main.h"

#include "ControlsGuard.h"
#include "UiPrompts.h"
#include "data_module.h"
#include "dates.h"
#include "formats.h"
#include "reports/DataSetReportSource.h"
#include "reports/ReportLayout.h"
#include "reports/ReportPaginator.h"
#include "reports/ReportPreview.h"
#include "ui_main.h"

#include <QLineEdit>
#include <QProgressDialog>

QString TfmMain::GetReportPeriodText() const
{
    QString text = DayMode() ? Formats::formatDate(ModeDay())
                             : QLocale().toString(Dates::toDate(CalendarDate()), QStringLiteral("MMMM, yyyy"));
    const QString search = GetSearchText(edSearchTransactions);
    if (!search.isEmpty())
        text += QStringLiteral(", search for \"%1\"").arg(search);
    return text;
}

void TfmMain::previewReport(const QString &layoutName, ReportSource &rows)
{
    QString problem;
    const ReportLayout layout = ReportLayout::builtIn(layoutName, &problem);
    if (!problem.isEmpty()) {
        m_prompts.showMessage(problem);
        return;
    }
    const ReportPaginator paginator(layout, {{QStringLiteral("period"), GetReportPeriodText()}});
    PreparedReport report;
    {
        // Shown only when the preparing takes a moment; Cancel stops it.
        QProgressDialog progress(QStringLiteral("Preparing \"%1\"...").arg(layout.title), QStringLiteral("Cancel"), 0,
                                 qMax(1, rows.count()), this);
        progress.setWindowTitle(layout.title);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(400);
        const bool prepared = paginator.prepare(rows, &report, [&progress](int done, int total) {
            if (done % 64 == 0 || done == total)
                progress.setValue(done);
            return !progress.wasCanceled();
        });
        if (!prepared)
            return;
    }
    ReportPreview preview(std::move(report), m_prompts, this);
    m_prompts.runReportPreview(preview);
}

void TfmMain::sbPrintTransactionsClick()
{
    if (!m_dm.IsConnected())
        return;
    ControlsGuard controls(m_dm.transactions().quTransactions());
    DataSetReportSource rows(m_dm.transactions().quTransactions(), QStringLiteral("quTransactions"));
    previewReport(QStringLiteral("transactions"), rows);
    controls.enable();
}

void TfmMain::sbPrintCategoriesClick()
{
    if (!m_dm.IsConnected())
        return;
    // The category totals feed two lists (the tab's grid and the data module's); both are held.
    ControlsGuard totals(m_dm.categories().quCategories());
    ControlsGuard categories(m_dm.categories().quCategories());
    DataSetReportSource rows(m_dm.categories().quCategories(), QStringLiteral("quCategories"));
    previewReport(QStringLiteral("categories"), rows);
    categories.enable();
    totals.enable();
}
