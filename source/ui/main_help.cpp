// The main window's Help menu: the help file, the vendor's web pages, the bug/suggestion report
// and the about box.
#include "main.h"

#include "CommandGuard.h"
#include "ShellOpen.h"
#include "UiPrompts.h"
#include "Vendor.h"
#include "data_module.h"
#include "help/ApplicationHelp.h"
#include "ui_main.h"

#include <QApplication>

void TfmMain::connectHelpCommands()
{
    connect(m_ui->OnlineHelp1, &QAction::triggered, this, guarded(this, &TfmMain::OnlineHelp1Click));
    connect(m_ui->Documentation1, &QAction::triggered, this, guarded(this, &TfmMain::Documentation1Click));
    connect(m_ui->SubmitBugReport1, &QAction::triggered, this, guarded(this, &TfmMain::SubmitBugReport1Click));
    connect(m_ui->Checkforupdates1, &QAction::triggered, this, guarded(this, &TfmMain::Checkforupdates1Click));
    connect(m_ui->About1, &QAction::triggered, this, guarded(this, &TfmMain::About1Click));
}

QString TfmMain::vendorSite() const
{
    return Vendor::configuredSite(&m_dm.storage());
}

void TfmMain::OnlineHelp1Click()
{
    ShellOpen(Vendor::link(vendorSite(), QStringLiteral("/support?version=") + Vendor::version()).toString());
}

void TfmMain::Documentation1Click()
{
    if (ApplicationHelp *help = ApplicationHelp::current())
        help->showDocumentation();
}

void TfmMain::SubmitBugReport1Click()
{
    m_prompts.submitBugReport();
}

void TfmMain::Checkforupdates1Click()
{
    ShellOpen(Vendor::link(vendorSite(), QStringLiteral("/download?version=") + Vendor::version()).toString());
}

void TfmMain::About1Click()
{
    m_prompts.showAboutBox();
}

void TfmMain::CloseOtherWindows()
{
    if (ApplicationHelp *help = ApplicationHelp::current())
        help->viewer().SoftShutDown();
    // Any other window of ours that is not waiting for an answer (a modal one ends with its own
    // question).
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window != this && window->isVisible() && !window->isModal() &&
            (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool))
            window->close();
    }
}
