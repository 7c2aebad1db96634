#pragma once

#include "UiPrompts.h"
#include "category_picker_rules.h"
#include "prompts.h"

#include <QPointer>
#include <QWidget>

// The program's answers to every question: real dialogs, centred on the main window once it exists.
class DialogPrompts final : public Prompts, public UiPrompts
{
public:
    DialogPrompts() = default;
    DialogPrompts(const DialogPrompts &) = delete;
    DialogPrompts &operator=(const DialogPrompts &) = delete;

    void setParentWindow(QWidget *window) { m_parent = window; }
    // The data module the editing dialogs work with, and who refreshes the views after a category
    // was added from inside a dialog.
    void setDataModule(Tdm *dm) { m_dm = dm; }
    void setCategoriesChanged(CategoryPickerRules::CategoriesChangedFn handler) { m_categoriesChanged = std::move(handler); }
    bool terminationRequested() const { return m_terminate; }

    // Prompts
    int runWelcomeDialog(QString &path, QString &backupPath) override;
    bool askDatabasePassword(QString &password, const QString &problem) override;
    void showMessage(const QString &text) override;
    bool confirm(const QString &question) override;
    bool editCategory(TCategory &category, const TUniStringList<TCategory> &existing) override;
    bool editTransaction(TTransaction &transaction) override;
    int editSchedule(TSchedule &schedule) override;
    void requestTermination() override { m_terminate = true; }

    // UiPrompts
    std::optional<QColor> chooseColor(const QColor &initial) override;
    QString chooseOpenFile(const FileRequest &request) override;
    QStringList chooseOpenFiles(const FileRequest &request) override;
    QString chooseSaveFile(const FileRequest &request) override;
    int runNoConnectionDialog(const QString &databasePath) override;
    int runApproveDialog(TfmApproveTransactions &dialog) override;
    void reportError(const QString &message) override;
    void submitBugReport() override;
    void showAboutBox() override;

    // The vendor's site that reports go to and the about box links to.
    void setVendorSite(const QString &site) { m_vendorSite = site; }
    void runReportPreview(ReportPreview &preview) override;
    bool runBackupSetup(TBackupSettings &settings) override;
    bool askNewPassword(QString &password) override;
    int runImportDialog(TfmImport &dialog) override;
    int runExportDialog(TfmExport &dialog) override;
    void runBudgetsWindow(TfmBudgets &window) override;
    // Who refreshes the views after the Budgets window, opened from the category dialog, closed.
    void setBudgetsChanged(std::function<void()> handler) { m_budgetsChanged = std::move(handler); }

private:
    QPointer<QWidget> m_parent;
    Tdm *m_dm = nullptr;
    CategoryPickerRules::CategoriesChangedFn m_categoriesChanged;
    std::function<void()> m_budgetsChanged;
    bool m_terminate = false;
    QString m_vendorSite;
};
