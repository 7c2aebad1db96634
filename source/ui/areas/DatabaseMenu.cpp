// The main window's Database menu and the no-connection road.
#include "DatabaseMenu.h"

#include "AreaHost.h"
#include "CommandGuard.h"
#include "ProgressWindow.h"
#include "UiPrompts.h"
#include "data_module.h"
#include "modal_results.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPointer>

#include <exception>
#include <optional>

namespace {

// The hourglass for the length of a long operation, put back also when it fails.
class BusyCursor final
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

QString mdbFilter()
{
    return DatabaseMenu::tr("MDB files (*.mdb)");
}

} // namespace

// The busy pattern of the database commands: hourglass and suspended lists while the command works
// on the file; then the hourglass goes, the command's message is shown over the suspended window,
// and a reconnect resumes the lists, also when the command was left by an error. The reconnect can
// fail, so it runs on the normal path (run()), never in the destructor: the destructor only gives
// the lists back what they hold in memory when even the reconnect did not get that far.
class DatabaseMenu::BusyCommand final
{
public:
    explicit BusyCommand(DatabaseMenu &menu, bool hourglass = true) : m_menu(menu)
    {
        if (hourglass)
            m_busy.emplace();
        m_menu.DisableDataControls();
    }
    ~BusyCommand()
    {
        if (m_reconnecting)
            return; // the reconnect resumes the lists itself, also when it fails half-way
        for (DataSet *dataSet : {&m_menu.m_dm.transactions().quTransactions(), &m_menu.m_dm.categories().quCategories(),
                                 &m_menu.m_dm.categories().quTransCat(), &m_menu.m_dm.schedules().quSchedule()})
            dataSet->restoreControls();
    }
    BusyCommand(const BusyCommand &) = delete;
    BusyCommand &operator=(const BusyCommand &) = delete;

    // Runs operation; when it succeeds, shows doneMessage (if any) before the reconnect. An error
    // that escapes the operation travels on after the reconnect. Returns what operation returned.
    bool run(const std::function<bool()> &operation, const QString &doneMessage)
    {
        std::exception_ptr failure;
        bool done = false;
        try {
            done = operation();
        } catch (...) {
            failure = std::current_exception();
        }
        m_busy.reset();
        if (done && !failure && !doneMessage.isEmpty())
            m_menu.m_prompts.showMessage(doneMessage);
        m_reconnecting = true;
        m_menu.m_host.Reconnect();
        if (failure)
            std::rethrow_exception(failure);
        return done;
    }

private:
    DatabaseMenu &m_menu;
    std::optional<BusyCursor> m_busy;
    bool m_reconnecting = false;
};

DatabaseMenu::DatabaseMenu(Tdm &dm, UiPrompts &prompts, AreaHost &host, const Actions &actions)
    : m_dm(dm), m_prompts(prompts), m_host(host), m_actions(actions)
{
    connectDatabaseCommands();
}

DatabaseMenu::~DatabaseMenu() = default;

void DatabaseMenu::File1Click()
{
    const bool connected = m_dm.IsConnected();
    for (QAction *action : {m_actions.Backup1, m_actions.Compact1, m_actions.SaveAs1, m_actions.SetPassword1})
        action->setEnabled(connected);
    m_actions.Connect1->setVisible(!connected);
    m_actions.Import1->setEnabled(connected);
    m_actions.Export1->setEnabled(connected);
    m_actions.UndoImport1->setEnabled(m_host.canUndoImport());
}

void DatabaseMenu::Connect1Click()
{
    m_host.Reconnect();
}

void DatabaseMenu::DisableDataControls()
{
    for (DataSet *dataSet : {&m_dm.transactions().quTransactions(), &m_dm.categories().quCategories(),
                             &m_dm.categories().quTransCat(), &m_dm.schedules().quSchedule()})
        dataSet->disableControls();
}

void DatabaseMenu::Restore1Click()
{
    m_dm.maintenance().LoadBackupSettings();
    UiPrompts::FileRequest request;
    // The folder the backups are written to: a relative or empty location is taken from the book's folder.
    request.startPath = m_dm.maintenance().BackupFolder();
    request.filter = mdbFilter();
    request.defaultSuffix = QStringLiteral("mdb");
    const QString backup = m_prompts.chooseOpenFile(request);
    if (backup.isEmpty())
        return;
    const bool restored =
        RunBusyCommand([this, &backup] { return m_dm.maintenance().RestoreDatabase(backup); }, QString());
    // The restored book is another one: the last import's keys mean nothing in it.
    if (restored)
        m_host.forgetLastImport();
    // The note says why a restore failed, or that the previous database could not go to the Trash.
    const QString note = m_dm.maintenance().RestoreNote();
    if (restored && note.isEmpty())
        m_prompts.showMessage(tr("The database was restored from selected source. Previous "
                                 "database is moved to the Trash."));
    else if (restored)
        m_prompts.showMessage(tr("The database was restored from selected source. %1").arg(note));
    else
        m_prompts.showMessage(tr("The database was not restored. %1").arg(note).trimmed());
}

void DatabaseMenu::ChangeTo1Click()
{
    UiPrompts::FileRequest request;
    request.startPath = m_dm.DBFileName();
    request.filter = mdbFilter();
    request.defaultSuffix = QStringLiteral("mdb");
    const QString file = m_prompts.chooseOpenFile(request);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    ChangeDatabaseTo(file);
}

void DatabaseMenu::ChangeDatabaseTo(const QString &file)
{
    RunBusyCommand([this, &file] { return m_dm.maintenance().ChangeDatabase(file); },
                   tr("The application has switched to selected source."));
}

void DatabaseMenu::EnsureConnected()
{
    if (m_dm.IsConnected())
        return;
    switch (m_prompts.runNoConnectionDialog(m_dm.DBFileName())) {
    case ModalResult::Ok:
        Connect1Click();
        break;
    case ModalResult::Change:
        ChangeTo1Click();
        break;
    case ModalResult::Restore:
        Restore1Click();
        break;
    default:
        break;
    }
}

void DatabaseMenu::connectDatabaseCommands()
{
    connect(m_actions.File1, &QMenu::aboutToShow, this, guarded(this, &DatabaseMenu::File1Click));
    connect(m_actions.Connect1, &QAction::triggered, this, guarded(this, &DatabaseMenu::Connect1Click));
    connect(m_actions.Restore1, &QAction::triggered, this, guarded(this, &DatabaseMenu::Restore1Click));
    connect(m_actions.ChangeTo1, &QAction::triggered, this, guarded(this, &DatabaseMenu::ChangeTo1Click));
    connect(m_actions.Backup1, &QAction::triggered, this, guarded(this, &DatabaseMenu::Backup1Click));
    connect(m_actions.Compact1, &QAction::triggered, this, guarded(this, &DatabaseMenu::Compact1Click));
    connect(m_actions.SaveAs1, &QAction::triggered, this, guarded(this, &DatabaseMenu::SaveAs1Click));
    connect(m_actions.SetPassword1, &QAction::triggered, this, guarded(this, &DatabaseMenu::SetPassword1Click));
    connect(m_actions.mnBackupSettings, &QAction::triggered, this, guarded(this, &DatabaseMenu::mnBackupSettingsClick));
    // Copies and conversions run off the window's thread, so that it keeps painting meanwhile; the
    // backup at exit comes after the window is gone and shows its progress on its own.
    m_dm.maintenance().setLongWorkRunner(
        [window = QPointer<QWidget>(m_host.hostWindow())](const QString &caption, const std::function<void()> &work) {
            ProgressWindow::run(caption, work, window.data());
        });
}

bool DatabaseMenu::RunBusyCommand(const std::function<bool()> &operation, const QString &doneMessage, bool hourglass)
{
    BusyCommand command(*this, hourglass);
    return command.run(operation, doneMessage);
}

void DatabaseMenu::mnBackupSettingsClick()
{
    Maintenance &maintenance = m_dm.maintenance();
    maintenance.LoadBackupSettings();
    TBackupSettings settings = maintenance.backupSettings();
    if (!m_prompts.runBackupSetup(settings))
        return;
    maintenance.SaveBackupSettings(settings);
}

void DatabaseMenu::Backup1Click()
{
    if (!m_dm.IsConnected())
        return;
    m_dm.maintenance().LoadBackupSettings();
    if (!m_dm.maintenance().backupConfigured())
        mnBackupSettingsClick();
    if (!m_dm.maintenance().backupConfigured())
        return;
    RunBusyCommand([this] { return m_dm.maintenance().BackupDatabase(true); },
                   tr("The backup for your database is complete."));
}

void DatabaseMenu::Compact1Click()
{
    if (!m_dm.IsConnected())
        return;
    RunBusyCommand([this] { return m_dm.maintenance().CompactInPlace(); }, tr("The database is compacted."));
}

void DatabaseMenu::SaveAs1Click()
{
    if (!m_dm.IsConnected())
        return;
    UiPrompts::FileRequest request;
    request.startPath = m_dm.DBFileName();
    request.filter = mdbFilter();
    request.defaultSuffix = QStringLiteral("mdb");
    const QString destination = m_prompts.chooseSaveFile(request);
    if (destination.isEmpty())
        return;
    // The book itself is refused by the data module; any other file is replaced only when the user says so.
    const QFileInfo target(destination);
    if (!m_dm.maintenance().IsCurrentDatabase(destination) && (target.exists() || target.isSymLink()) &&
        !m_prompts.confirm(
            tr("%1 already exists.\nDo you want to replace it?").arg(QDir::toNativeSeparators(destination))))
        return;
    RunBusyCommand([this, &destination] { return m_dm.maintenance().SaveDatabaseAs(destination); },
                   tr("The database was saved to the new location."));
}

void DatabaseMenu::SetPassword1Click()
{
    if (!m_dm.IsConnected())
        return;
    QString password;
    const bool set = m_prompts.askNewPassword(password);
    // The reconnect follows also after "Cancel".
    RunBusyCommand([this, set, &password] { return set && m_dm.maintenance().SetDatabasePassword(password); },
                   tr("New password has been set for current database."), false);
}
