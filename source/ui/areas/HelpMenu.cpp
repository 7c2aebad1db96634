// The main window's Help menu: the help file, the vendor's web pages, the bug/suggestion report
// and the about box.
#include "HelpMenu.h"

#include "CommandGuard.h"
#include "ShellOpen.h"
#include "UiPrompts.h"
#include "Vendor.h"
#include "data_module.h"
#include "help/ApplicationHelp.h"

#include <QAction>

// The items are wired here, so each click reaches its handler as soon as the menu exists; the
// Actions are kept by value, but the QActions they point at stay the form's.
HelpMenu::HelpMenu(Tdm &dm, UiPrompts &prompts, const Actions &actions)
    : m_dm(dm), m_prompts(prompts), m_actions(actions)
{
    connectHelpCommands();
}

void HelpMenu::connectHelpCommands()
{
    // With this as context, the connections end when the menu object is destroyed; each handler
    // goes through guarded.
    connect(m_actions.OnlineHelp1, &QAction::triggered, this, guarded(this, &HelpMenu::OnlineHelp1Click));
    connect(m_actions.Documentation1, &QAction::triggered, this, guarded(this, &HelpMenu::Documentation1Click));
    connect(m_actions.SubmitBugReport1, &QAction::triggered, this, guarded(this, &HelpMenu::SubmitBugReport1Click));
    connect(m_actions.Checkforupdates1, &QAction::triggered, this, guarded(this, &HelpMenu::Checkforupdates1Click));
    connect(m_actions.About1, &QAction::triggered, this, guarded(this, &HelpMenu::About1Click));
}

QString HelpMenu::vendorSite() const
{
    // Read from the settings file on every call, so a changed site takes effect at the next click
    // without a restart.
    return Vendor::configuredSite(&m_dm.storage());
}

void HelpMenu::OnlineHelp1Click()
{
    // The support page gets the running version as its query, so the site can answer for that
    // version.
    ShellOpen(Vendor::link(vendorSite(), QStringLiteral("/support?version=") + Vendor::version()).toString());
}

void HelpMenu::Documentation1Click()
{
    // When there is no help instance, the command does nothing.
    if (ApplicationHelp *help = ApplicationHelp::current())
        help->showDocumentation();
}

void HelpMenu::SubmitBugReport1Click()
{
    m_prompts.submitBugReport();
}

void HelpMenu::Checkforupdates1Click()
{
    // Same site as Online Help; only the path differs, so a configured site moves both pages
    // together.
    ShellOpen(Vendor::link(vendorSite(), QStringLiteral("/download?version=") + Vendor::version()).toString());
}

void HelpMenu::About1Click()
{
    m_prompts.showAboutBox();
}

void HelpMenu::CloseHelp()
{
    // Only an existing help instance is shut down; with none, closing costs nothing.
    if (ApplicationHelp *help = ApplicationHelp::current())
        help->viewer().SoftShutDown();
}
