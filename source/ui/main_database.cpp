// The main window's Database menu and the no-connection road.
#include "main.h"

#include "UiPrompts.h"
#include "data_module.h"
#include "modal_results.h"
#include "ui_main.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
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

const QString mdbFilter = QStringLiteral("MDB files (*.mdb)");

} // namespace

// The busy pattern of the database commands: hourglass and suspended lists while the command works
// on the file, then finish(): a reconnect, which resumes the lists. A command left by an error only
// gets the lists back as they are in memory; the program then stays without a connection until
// the user connects again (a reconnect can fail, so it never runs in the destructor).
class TfmMain::BusyCommand final
{
public:
    explicit BusyCommand(TfmMain &window) : m_window(window) { m_window.DisableDataControls(); }
    ~BusyCommand()
    {
        if (m_finished)
            return;
        for (DataSet *dataSet : {&m_window.m_dm.quTransactions, &m_window.m_dm.quCategories, &m_window.m_dm.quTransCat,
                                 &m_window.m_dm.quSchedule})
            dataSet->restoreControls();
    }
    void finish()
    {
        m_busy.reset();
        m_finished = true;
        m_window.Reconnect();
    }
    BusyCommand(const BusyCommand &) = delete;
    BusyCommand &operator=(const BusyCommand &) = delete;

private:
    TfmMain &m_window;
    std::optional<BusyCursor> m_busy{std::in_place};
    bool m_finished = false;
};

void TfmMain::connectPendingCommands()
{
    // Commands this version does not carry say so plainly instead of doing half a job.
    const auto notYet = [this](const QString &what) {
        m_prompts.showMessage(QStringLiteral("%1 is not available in this version of Quillary yet.").arg(what));
    };
    const struct { QAction *action; const char *what; } pending[] = {
        {m_ui->Backup1, "Backup"},
        {m_ui->Compact1, "Compact"},
        {m_ui->SaveAs1, "Save As"},
        {m_ui->SetPassword1, "Setting a password"},
        {m_ui->mnBackupSettings, "Backup Settings"}};
    for (const auto &entry : pending) {
        const QString what = QLatin1String(entry.what);
        connect(entry.action, &QAction::triggered, this, [notYet, what] { notYet(what); });
    }
}

void TfmMain::File1Click()
{
    const bool connected = m_dm.IsConnected();
    for (QAction *action : {m_ui->Backup1, m_ui->Compact1, m_ui->SaveAs1, m_ui->SetPassword1})
        action->setEnabled(connected);
    m_ui->Connect1->setVisible(!connected);
}

void TfmMain::Connect1Click()
{
    Reconnect();
}

void TfmMain::DisableDataControls()
{
    for (DataSet *dataSet : {&m_dm.quTransactions, &m_dm.quCategories, &m_dm.quTransCat, &m_dm.quSchedule})
        dataSet->disableControls();
}

void TfmMain::Restore1Click()
{
    m_dm.LoadBackupSettings();
    UiPrompts::FileRequest request;
    request.startPath = QDir::cleanPath(m_dm.BackupSettings.Location);
    request.filter = mdbFilter;
    request.defaultSuffix = QStringLiteral("mdb");
    const QString backup = m_prompts.chooseOpenFile(request);
    if (backup.isEmpty())
        return;
    bool restored = false;
    {
        BusyCommand command(*this);
        restored = m_dm.RestoreDatabase(backup);
        command.finish();
    }
    // The note says why a restore failed, or that the previous database could not go to the Trash.
    const QString note = m_dm.RestoreNote();
    if (restored && note.isEmpty())
        m_prompts.showMessage(QStringLiteral("The database was restored from selected source. Previous "
                                                  "database is moved to the Recycle Bin."));
    else if (restored)
        m_prompts.showMessage(QStringLiteral("The database was restored from selected source. ") + note);
    else
        m_prompts.showMessage((QStringLiteral("The database was not restored. ") + note).trimmed());
}

void TfmMain::ChangeTo1Click()
{
    UiPrompts::FileRequest request;
    request.startPath = m_dm.DBFileName;
    request.filter = mdbFilter;
    request.defaultSuffix = QStringLiteral("mdb");
    const QString file = m_prompts.chooseOpenFile(request);
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    ChangeDatabaseTo(file);
}

void TfmMain::ChangeDatabaseTo(const QString &file)
{
    bool changed = false;
    {
        BusyCommand command(*this);
        changed = m_dm.ChangeDatabase(file);
        command.finish();
    }
    if (changed)
        m_prompts.showMessage(QStringLiteral("The application has switched to selected source."));
}

void TfmMain::EnsureConnected()
{
    if (m_dm.IsConnected())
        return;
    switch (m_prompts.runNoConnectionDialog(m_dm.DBFileName)) {
    case ModalResult::Ok: Connect1Click(); break;
    case ModalResult::Change: ChangeTo1Click(); break;
    case ModalResult::Restore: Restore1Click(); break;
    default: break;
    }
}
