/*
 * Keeps one HelpWindow per help file, keyed by the file's canonical path, and sends every help
 * command through window() and bringUp(). window() finds the file with locate(), reports failures
 * through m_problem, and on first use opens a ChmArchive and stores the new window in m_windows,
 * so later commands reuse that window with its page and tab as the user left them. Each display
 * method then asks the window to show something, and bringUp() places it beside the asking window
 * the first time it is shown and raises it. closeAll() closes the windows but leaves them in
 * m_windows.
 */
#include "ChmHelpSystem.h"

#include "ChmArchive.h"
#include "HelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>

// The search folders stay the defaults until setSearchFolders replaces them; the default problem
// handler shows a modal warning box and returns when it is dismissed.
ChmHelpSystem::ChmHelpSystem() : m_folders(defaultSearchFolders())
{
    m_problem = [](const QString &text) {
        QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text, QMessageBox::Ok);
        // Plain text, so a file name containing "<" or "&" shows as typed and is not read as
        // markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };
}

ChmHelpSystem::~ChmHelpSystem() = default;

QStringList ChmHelpSystem::defaultSearchFolders()
{
    // Beside the program (a build), then the installed data folders (/usr/share/quillary).
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The "../share" folder is kept unnormalised here; for a program in /opt/x/bin it is
    // /opt/x/bin/../share/..., which canonicalFilePath in locate() later turns into
    // /opt/x/share/....
    QStringList folders{programFolder, QDir(programFolder).absoluteFilePath(QStringLiteral("../share/quillary"))};
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << QDir(data).absoluteFilePath(QStringLiteral("quillary"));
    return folders;
}

QString ChmHelpSystem::locate(const QString &helpFile) const
{
    // An absolute name skips the folder search and only has to exist. canonicalFilePath resolves
    // links and "..", so one file reached by two names gives one key in m_windows and one window.
    if (QFileInfo(helpFile).isAbsolute())
        return QFileInfo::exists(helpFile) ? QFileInfo(helpFile).canonicalFilePath() : QString();
    // Folders are tried in order and the first that holds a file of that name wins, so a copy
    // beside the program hides an installed one.
    for (const QString &folder : m_folders) {
        const QFileInfo candidate(QDir(folder).absoluteFilePath(helpFile));
        if (candidate.isFile())
            return candidate.canonicalFilePath();
    }
    return QString();
}

HelpWindow *ChmHelpSystem::window(const QString &helpFile, QWidget *owner)
{
    const QString path = locate(helpFile);
    if (path.isEmpty()) {
        // The name is quoted as given, because no full path was found.
        m_problem(QCoreApplication::translate("ChmHelpSystem", "The help file %1 was not found.").arg(helpFile));
        return nullptr;
    }
    // A window found here keeps the page and tab it shows; the archive is opened only once per
    // path.
    auto found = m_windows.find(path);
    if (found != m_windows.end())
        return found->second.get();
    // The archive is opened before any window is made; on failure nothing is stored, so the next
    // command tries the file again.
    auto archive = std::make_unique<ChmArchive>();
    if (!archive->open(path)) {
        m_problem(QCoreApplication::translate("ChmHelpSystem", "The help file %1 cannot be opened.")
                      .arg(QDir::toNativeSeparators(path)));
        return nullptr;
    }
    // The help window is not closed with a dialog that asked for it, so it is owned here; the
    // asking window only places it and keeps it above (bringUp).
    Q_UNUSED(owner);
    // The window gets no Qt parent, so it is deleted only when m_windows is, with this object.
    auto window = std::make_unique<HelpWindow>(std::move(archive));
    HelpWindow *shown = window.get();
    m_windows.emplace(path, std::move(window));
    return shown;
}

void ChmHelpSystem::bringUp(HelpWindow &window, QWidget *owner)
{
    // The window that asked; without one (the Help menu) the active window.
    QWidget *asker = owner ? owner->window() : QApplication::activeWindow();
    // When the help window is itself the active window (a command from inside it), it has no
    // asker, so it is neither placed beside itself nor made its own transient parent.
    if (asker == &window)
        asker = nullptr;
    // Placement happens only while the window is hidden, so a window the user has moved stays
    // where it is on later commands.
    if (asker && !window.isVisible()) {
        const QRect placed =
            HelpWindow::placeBeside(asker->frameGeometry(), window.size(), asker->screen()->availableGeometry());
        window.resize(placed.size());
        window.move(placed.topLeft());
    }
    // As a transient of the window that asked, the help stays in front of it, and a modal dialog
    // that asked does not block it: it can be read and used while the dialog is open.
    if (asker && asker->windowHandle()) {
        // winId() creates the native window, so windowHandle() is not null on the next line.
        window.winId();
        window.windowHandle()->setTransientParent(asker->windowHandle());
    }
    window.show();
    window.raise();
    window.activateWindow();
}

void ChmHelpSystem::displayTopic(const QString &address, QWidget *owner)
{
    // "guide.chm::/faq.htm" splits into the file "guide.chm" and the topic "/faq.htm" (mid skips
    // both colons); without "::" the whole address is the file and the empty topic means the
    // default topic.
    const qsizetype separator = address.indexOf(QStringLiteral("::"));
    const QString file = separator < 0 ? address : address.left(separator);
    if (HelpWindow *shown = window(file, owner)) {
        shown->showTopic(separator < 0 ? QString() : address.mid(separator + 2));
        bringUp(*shown, owner);
    }
}

void ChmHelpSystem::displayTableOfContents(const QString &helpFile, QWidget *owner)
{
    if (HelpWindow *shown = window(helpFile, owner)) {
        shown->showContents();
        bringUp(*shown, owner);
    }
}

void ChmHelpSystem::keywordLookup(const QString &helpFile, const QString &keyword, bool showIndexWhenMissing,
                                  QWidget *owner)
{
    if (HelpWindow *shown = window(helpFile, owner)) {
        // The window is brought up only when the keyword was found or the index is to be shown;
        // otherwise nothing is reported and a window not yet shown stays hidden.
        if (shown->showKeyword(keyword, showIndexWhenMissing) || showIndexWhenMissing)
            bringUp(*shown, owner);
    }
}

void ChmHelpSystem::displayContext(const QString &helpFile, int context, QWidget *owner)
{
    if (HelpWindow *shown = window(helpFile, owner)) {
        // The int is taken as unsigned, so -1 is looked up as 4294967295.
        const QString topic = shown->archive().topicForContext(quint32(context));
        if (topic.isEmpty()) {
            // The window is already opened and stored here, but it is not brought up when the
            // number is unmapped.
            m_problem(QCoreApplication::translate("ChmHelpSystem", "The help file has no topic for context number %1.")
                          .arg(context));
            return;
        }
        shown->showTopic(topic);
        bringUp(*shown, owner);
    }
}

void ChmHelpSystem::closeAll()
{
    // The windows stay in m_windows, so a later command shows the same window again.
    for (auto &entry : m_windows)
        entry.second->close();
}
