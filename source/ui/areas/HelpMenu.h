#pragma once

#include <QObject>
#include <QString>

class QAction;
class Tdm;
class UiPrompts;

// The Help menu: the help file, the vendor's web pages, the bug/suggestion report and the about
// box; and the help window, which closes with the main window.
class HelpMenu final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpMenu)

public:
    // The menu's items, from the main window's form.
    struct Actions
    {
        QAction *OnlineHelp1 = nullptr;
        QAction *Documentation1 = nullptr;
        QAction *SubmitBugReport1 = nullptr;
        QAction *Checkforupdates1 = nullptr;
        QAction *About1 = nullptr;
    };

    HelpMenu(Tdm &dm, UiPrompts &prompts, const Actions &actions);

    void OnlineHelp1Click();
    void Documentation1Click();
    void SubmitBugReport1Click();
    void Checkforupdates1Click();
    void About1Click();
    // The vendor's site: the settings file's choice or the built-in one.
    QString vendorSite() const;
    // Lets the help window go (the program is closing down).
    void CloseHelp();
    const Actions &actions() const { return m_actions; }

private:
    void connectHelpCommands();

    Tdm &m_dm;
    UiPrompts &m_prompts;
    const Actions m_actions;
};
