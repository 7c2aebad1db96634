#pragma once

#include <QObject>
#include <QString>
#include <functional>

class AreaHost;
class QAction;
class QMenu;
class Tdm;
class UiPrompts;

// The Database menu and the road taken when no book is open: connect, backup, compact, restore,
// save as, change to another book, the password and the backup settings. Each command that works
// on the file suspends the lists while it runs and reopens the data through the window afterwards.
class DatabaseMenu final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DatabaseMenu)

public:
    // The menu and its items (and Settings > Backup Settings), from the main window's form. The
    // import and export items are enabled here when the menu opens; their commands are elsewhere.
    struct Actions
    {
        QMenu *File1 = nullptr;
        QAction *Connect1 = nullptr;
        QAction *Backup1 = nullptr;
        QAction *Compact1 = nullptr;
        QAction *Restore1 = nullptr;
        QAction *SaveAs1 = nullptr;
        QAction *ChangeTo1 = nullptr;
        QAction *SetPassword1 = nullptr;
        QAction *mnBackupSettings = nullptr;
        QAction *Import1 = nullptr;
        QAction *UndoImport1 = nullptr;
        QAction *Export1 = nullptr;
    };

    DatabaseMenu(Tdm &dm, UiPrompts &prompts, AreaHost &host, const Actions &actions);
    ~DatabaseMenu() override;

    // The menu opens: the items that need an open book follow the connection.
    void File1Click();
    void Connect1Click();
    void Restore1Click();
    void ChangeTo1Click();
    // Offers to open a book when none is open.
    void EnsureConnected();
    void DisableDataControls();
    void ChangeDatabaseTo(const QString &file);
    void Backup1Click();
    void Compact1Click();
    void SaveAs1Click();
    void SetPassword1Click();
    void mnBackupSettingsClick();
    const Actions &actions() const { return m_actions; }

private:
    class BusyCommand;
    void connectDatabaseCommands();
    // The busy pattern: hourglass (unless not wanted) and suspended lists while operation runs;
    // then doneMessage, when not empty and operation succeeded, over the suspended window; then a
    // reconnect, also when an error escapes operation (it travels on afterwards). Returns what
    // operation returned.
    bool RunBusyCommand(const std::function<bool()> &operation, const QString &doneMessage, bool hourglass = true);

    Tdm &m_dm;
    UiPrompts &m_prompts;
    AreaHost &m_host;
    const Actions m_actions;
};
