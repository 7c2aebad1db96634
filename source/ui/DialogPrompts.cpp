/*
 * Opens the program's dialogs over m_parent and hands back what they return. Most calls pass
 * straight to a form's own function. The message boxes, colour picker and file choosers are built
 * here. The calls that need the data module (m_dm) return a cancel result when it is absent.
 */
#include "DialogPrompts.h"

#include "OsVersionText.h"
#include "Vendor.h"
#include "form_about.h"
#include "reports/ReportPreview.h"

#include "form_approve_transactions.h"
#include "form_backup_setup.h"
#include "form_budgets.h"
#include "form_category.h"
#include "form_db_password.h"
#include "form_exception.h"
#include "form_export.h"
#include "form_import.h"
#include "form_no_connection.h"
#include "form_schedule.h"
#include "form_set_db_password.h"
#include "form_welcome.h"
#include "modal_results.h"
#include "form_transaction.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {

QString vendorSite(const QString &configured)
{
    // An empty configured site falls back to the built-in one.
    return configured.isEmpty() ? Vendor::builtInSite() : configured;
}

} // namespace

int DialogPrompts::runWelcomeDialog(QString &path, QString &backupPath)
{
    return RunWelcomeDialog(path, backupPath, m_parent);
}

bool DialogPrompts::askDatabasePassword(QString &password, const QString &problem)
{
    return AskDatabasePassword(password, problem, m_parent);
}

void DialogPrompts::showMessage(const QString &text)
{
    // A stack-made box whose exec() blocks until it is closed, titled with the application's
    // display name.
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, m_parent);
    box.exec();
}

bool DialogPrompts::confirm(const QString &question)
{
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), question,
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    // No is the default, so pressing Enter does not confirm.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool DialogPrompts::editCategory(TCategory &category, const TUniStringList<TCategory> &existing)
{
    // The "Budget..." button opens the Budgets window on the category, over the category dialog.
    TfmCategory::BudgetOpener openBudget;
    // Without a data module the opener stays empty and is passed on as it is.
    if (m_dm) {
        // The opener captures this, so this object must outlive the category dialog. After the
        // Budgets window closes, m_budgetsChanged runs if one is set.
        openBudget = [this](QWidget *over, int categoryId) {
            TfmBudgets window(*m_dm, *this, over);
            window.showCategory(categoryId);
            runBudgetsWindow(window);
            if (m_budgetsChanged)
                m_budgetsChanged();
        };
    }
    return ShowCategoryDialog(category, existing, m_parent, std::move(openBudget));
}

bool DialogPrompts::editTransaction(TTransaction &transaction)
{
    // With no data module the dialog is not opened, and false reads as a cancel.
    if (!m_dm)
        return false;
    return ShowTransactionDialog(transaction, *m_dm, m_parent, m_categoriesChanged);
}

int DialogPrompts::editSchedule(TSchedule &schedule)
{
    if (!m_dm)
        return ModalResult::Cancel;
    return ShowScheduleDialog(schedule, *m_dm, m_parent, m_categoriesChanged);
}

std::optional<QColor> DialogPrompts::chooseColor(const QColor &initial)
{
    const QColor color = QColorDialog::getColor(initial, m_parent);
    // getColor returns an invalid colour when the user cancels, which becomes nullopt here.
    if (!color.isValid())
        return std::nullopt;
    return color;
}

QString DialogPrompts::chooseOpenFile(const FileRequest &request)
{
    QFileDialog dialog(m_parent, request.caption, request.startPath, request.filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // A start path naming an existing file preselects it; any other path only sets where the
    // dialog opens.
    if (QFileInfo(request.startPath).isFile())
        dialog.selectFile(request.startPath);
    // Cancelling, or accepting with nothing selected, gives an empty string.
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

QStringList DialogPrompts::chooseOpenFiles(const FileRequest &request)
{
    QFileDialog dialog(m_parent, request.caption, request.startPath, request.filter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QString DialogPrompts::chooseSaveFile(const FileRequest &request)
{
    QFileDialog dialog(m_parent, request.caption, request.startPath, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // With this option the dialog does not ask before an existing file is chosen.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.selectFile(request.startPath);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                   : QString();
}

int DialogPrompts::runNoConnectionDialog(const QString &databasePath)
{
    return RunNoConnectionDialog(databasePath, m_parent);
}

void DialogPrompts::reportError(const QString &message)
{
    // Unlike submitBugReport, this passes the message and a different first argument to the same
    // report dialog.
    ShowReportDialog(1, message, GetOSVersionText(), vendorSite(m_vendorSite), m_parent);
}

void DialogPrompts::submitBugReport()
{
    ShowReportDialog(0, QString(), GetOSVersionText(), vendorSite(m_vendorSite), m_parent);
}

void DialogPrompts::showAboutBox()
{
    ShowAboutBox(vendorSite(m_vendorSite), m_parent);
}

int DialogPrompts::runApproveDialog(TfmApproveTransactions &dialog)
{
    // The caller builds the dialog; exec() returns its result code.
    return dialog.exec();
}

void DialogPrompts::runReportPreview(ReportPreview &preview)
{
    // Application-modal, so no other window takes input while the preview runs.
    preview.setWindowModality(Qt::ApplicationModal);
    preview.exec();
}

bool DialogPrompts::runBackupSetup(TBackupSettings &settings)
{
    return RunBackupSetup(settings, m_parent);
}

bool DialogPrompts::askNewPassword(QString &password)
{
    return AskNewPassword(password, m_parent);
}

int DialogPrompts::runImportDialog(TfmImport &dialog)
{
    return dialog.exec();
}

int DialogPrompts::runExportDialog(TfmExport &dialog)
{
    return dialog.exec();
}

void DialogPrompts::runBudgetsWindow(TfmBudgets &window)
{
    window.exec();
}
