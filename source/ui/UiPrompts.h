#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class ReportPreview;
class TfmApproveTransactions;
class TfmBudgets;
class TfmExport;
class TfmImport;
struct TBackupSettings;

// Everything the main window says to or asks of the user: messages, Yes/No questions, colour and
// file choosers, the no-connection dialog, the approval of due occurrences and the error report.
// The window never reaches the user another way. The program answers with real dialogs; GUI tests
// answer from a script.
class UiPrompts
{
public:
    struct FileRequest
    {
        QString caption;
        QString startPath;     // folder or file proposed
        QString filter;        // Qt filter text, e.g. "MDB files (*.mdb)"
        QString defaultSuffix; // without the dot
    };

    virtual ~UiPrompts() = default;

    // A plain message box.
    virtual void showMessage(const QString &text) = 0;
    // A confirmation box with Yes and No; true only for Yes.
    virtual bool confirm(const QString &question) = 0;

    // The colour dialog, fully expanded; nothing when cancelled.
    virtual std::optional<QColor> chooseColor(const QColor &initial) = 0;
    // File choosers; an empty text when cancelled.
    virtual QString chooseOpenFile(const FileRequest &request) = 0;
    // The chooser of one or more files to open; empty when cancelled.
    virtual QStringList chooseOpenFiles(const FileRequest &request) = 0;
    virtual QString chooseSaveFile(const FileRequest &request) = 0;
    // The no-connection dialog: 1 Connect, 6 Change, 4 Restore, 2 closed.
    virtual int runNoConnectionDialog(const QString &databasePath) = 0;
    // The approval of due occurrences, its list filled: 1 Proceed, 2 Cancel or closed. The rows'
    // checks and edits are read from the dialog afterwards.
    virtual int runApproveDialog(TfmApproveTransactions &dialog) = 0;
    // An error that no operation handled: the error report (the program goes on running).
    virtual void reportError(const QString &message) = 0;
    // The bug/suggestion report (Help menu).
    virtual void submitBugReport() = 0;
    // The about box.
    virtual void showAboutBox() = 0;
    // The preview of a prepared report, modal until the user closes it.
    virtual void runReportPreview(ReportPreview &preview) = 0;
    // The backup settings dialog over settings; true when saved (settings then hold the entries).
    virtual bool runBackupSetup(TBackupSettings &settings) = 0;
    // The set-password dialog; true and the new password (empty: remove it) when the user set one.
    virtual bool askNewPassword(QString &password) = 0;
    // The import dialog over an opened file: 1 Import (the dialog's preview then says what to
    // store), 2 Cancel or closed.
    virtual int runImportDialog(TfmImport &dialog) = 0;
    // The choice of what to export: 1 Export, 2 Cancel or closed; the choice is read afterwards.
    virtual int runExportDialog(TfmExport &dialog) = 0;
    // The Budgets window, modal until the user closes it (every edit in it is stored as it is made).
    virtual void runBudgetsWindow(TfmBudgets &window) = 0;
};
