#pragma once

#include "ScriptedPrompts.h"
#include "UiPrompts.h"
#include "data_module.h"
#include "form_approve_transactions.h"
#include "form_budgets.h"
#include "form_export.h"
#include "form_import.h"
#include "reports/ReportPreview.h"

#include <QQueue>
#include <QStringList>
#include <functional>

// Answers the main window's own questions from a script and records what was asked.
class ScriptedUiPrompts final : public UiPrompts
{
public:
    QQueue<QColor> colors;           // each answers the colour dialog; dry: cancelled
    QQueue<QString> openFiles;       // dry: cancelled
    // Each answers the chooser of several files; dry: the next of openFiles alone, or cancelled.
    QQueue<QStringList> openFileLists;
    QQueue<QString> saveFiles;       // dry: cancelled
    QQueue<int> noConnectionAnswers; // dry: 2 (closed)
    // Each one plays the user on the filled approval dialog (checks, Select All, edits) and returns
    // its result; dry: 2 (Cancel).
    QQueue<std::function<int(TfmApproveTransactions &)>> approvals;

    int colorRequests = 0;
    int approveDialogs = 0;
    QStringList errors;
    int bugReports = 0;
    int aboutBoxes = 0;
    QList<FileRequest> fileRequests;

    // Messages and Yes/No questions go to the data module's script, as both reach the same message
    // boxes in the program: one list of what was said, one queue of answers.
    explicit ScriptedUiPrompts(ScriptedPrompts &shared) : m_shared(shared) {}

    void showMessage(const QString &text) override { m_shared.showMessage(text); }
    bool confirm(const QString &question) override { return m_shared.confirm(question); }

    std::optional<QColor> chooseColor(const QColor &) override
    {
        ++colorRequests;
        if (colors.isEmpty())
            return std::nullopt;
        return colors.dequeue();
    }
    QString chooseOpenFile(const FileRequest &request) override
    {
        fileRequests << request;
        return openFiles.isEmpty() ? QString() : openFiles.dequeue();
    }
    QStringList chooseOpenFiles(const FileRequest &request) override
    {
        fileRequests << request;
        if (!openFileLists.isEmpty())
            return openFileLists.dequeue();
        return openFiles.isEmpty() ? QStringList() : QStringList{openFiles.dequeue()};
    }
    QString chooseSaveFile(const FileRequest &request) override
    {
        fileRequests << request;
        return saveFiles.isEmpty() ? QString() : saveFiles.dequeue();
    }
    int runNoConnectionDialog(const QString &) override
    {
        return noConnectionAnswers.isEmpty() ? 2 : noConnectionAnswers.dequeue();
    }
    int runApproveDialog(TfmApproveTransactions &dialog) override
    {
        ++approveDialogs;
        return approvals.isEmpty() ? 2 : approvals.dequeue()(dialog);
    }
    void reportError(const QString &message) override { errors << message; }
    void submitBugReport() override { ++bugReports; }
    void showAboutBox() override { ++aboutBoxes; }
    // Keeps what each preview showed (title and report), then plays the next queued action on it.
    void runReportPreview(ReportPreview &preview) override
    {
        previewTitles << preview.windowTitle();
        previews << preview.report();
        if (!previewActions.isEmpty())
            previewActions.dequeue()(preview);
    }
    QQueue<std::function<void(ReportPreview &)>> previewActions;
    QStringList previewTitles;
    QList<PreparedReport> previews;

    // Each one plays the user on the backup settings dialog and returns whether "Save" was pressed;
    // dry: "Cancel".
    QQueue<std::function<bool(TBackupSettings &)>> backupSetups;
    QQueue<QString> newPasswords; // each one answers "Set" with that password; dry: "Cancel"
    QList<TBackupSettings> offeredBackupSettings;
    int newPasswordRequests = 0;

    bool runBackupSetup(TBackupSettings &settings) override
    {
        offeredBackupSettings << settings;
        return !backupSetups.isEmpty() && backupSetups.dequeue()(settings);
    }
    bool askNewPassword(QString &password) override
    {
        ++newPasswordRequests;
        if (newPasswords.isEmpty())
            return false;
        password = newPasswords.dequeue();
        return true;
    }

    // Each one plays the user on the import dialog (options, ticks) and returns its result; dry: 2.
    QQueue<std::function<int(TfmImport &)>> imports;
    int importDialogs = 0;
    int runImportDialog(TfmImport &dialog) override
    {
        ++importDialogs;
        return imports.isEmpty() ? 2 : imports.dequeue()(dialog);
    }
    // Each one plays the user on the export choice and returns its result; dry: 2.
    QQueue<std::function<int(TfmExport &)>> exports;
    int runExportDialog(TfmExport &dialog) override
    {
        return exports.isEmpty() ? 2 : exports.dequeue()(dialog);
    }

    // Each one plays the user on the Budgets window before it closes; dry: closed at once.
    QQueue<std::function<void(TfmBudgets &)>> budgetSessions;
    int budgetsWindows = 0;
    void runBudgetsWindow(TfmBudgets &window) override
    {
        ++budgetsWindows;
        if (!budgetSessions.isEmpty())
            budgetSessions.dequeue()(window);
    }

private:
    ScriptedPrompts &m_shared;
};
