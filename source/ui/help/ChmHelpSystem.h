#pragma once

#include "HtmlHelp.h"

#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class HelpWindow;

// The help system of this program: opens each help file once in a HelpWindow (over chmlib) and
// brings that window up for every command. A help file named without a folder is looked for in
// the given folders (by default beside the program and in its data folders).
class ChmHelpSystem final : public HtmlHelp
{
public:
    ChmHelpSystem();
    ~ChmHelpSystem() override;
    Q_DISABLE_COPY_MOVE(ChmHelpSystem)

    void setSearchFolders(const QStringList &folders) { m_folders = folders; }
    // How a help file that cannot be opened is reported; by default a message box.
    void setProblemHandler(std::function<void(const QString &)> handler) { m_problem = std::move(handler); }

    // The full path of a help file name; empty when it is found nowhere.
    QString locate(const QString &helpFile) const;
    // The window that shows a help file, opened on first use; null when the file cannot be opened.
    HelpWindow *window(const QString &helpFile, QWidget *owner);

    void displayTopic(const QString &address, QWidget *owner) override;
    void displayTableOfContents(const QString &helpFile, QWidget *owner) override;
    void keywordLookup(const QString &helpFile, const QString &keyword, bool showIndexWhenMissing,
                       QWidget *owner) override;
    void displayContext(const QString &helpFile, int context, QWidget *owner) override;
    void closeAll() override;

    static QStringList defaultSearchFolders();

private:
    void bringUp(HelpWindow &window, QWidget *owner);

    QStringList m_folders;
    std::function<void(const QString &)> m_problem;
    std::map<QString, std::unique_ptr<HelpWindow>> m_windows; // by full path
};
