/*
 * Edits a TBackupSettings in three fields: the folder, the name prefix and the number of kept
 * copies. The sequence is load(), then exec(), then finish(); RunBackupSetup runs those three
 * steps in order. Save closes with ModalResult::Ok. Cancel, Escape and the close box all go
 * through reject() and close with ModalResult::Cancel. finish() writes into settings only on Ok.
 */
#include "form_backup_setup.h"

#include "Maintenance.h"
#include "modal_results.h"
#include "ui_form_backup_setup.h"

TfmBackupSetup::TfmBackupSetup(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmBackupSetup>())
{
    ui->setupUi(this);
    // The spin box cannot go above the number of copies the rotation allows.
    ui->edNumber->setMaximum(Maintenance::MaxHistories);
    connect(ui->Button1, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
    connect(ui->Button2, &QPushButton::clicked, this, &TfmBackupSetup::reject);
}

TfmBackupSetup::~TfmBackupSetup() = default;

void TfmBackupSetup::load(const TBackupSettings &settings)
{
    ui->edLocation->setFileName(settings.Location);
    ui->edPrefix->setText(settings.Prefix);
    ui->edNumber->setValue(settings.Histories);
}

bool TfmBackupSetup::finish(int modalResult, TBackupSettings &settings) const
{
    if (modalResult != ModalResult::Ok)
        return false;
    settings.Location = ui->edLocation->fileName();
    settings.Prefix = ui->edPrefix->text();
    bool number = false;
    // cleanText drops any prefix or suffix. Text that still does not parse, such as an empty
    // field, stores 1.
    const int histories = ui->edNumber->cleanText().trimmed().toInt(&number);
    settings.Histories = number ? histories : 1;
    return true;
}

void TfmBackupSetup::reject()
{
    // The Cancel button is also connected here, so the close box, Escape and Cancel all end with
    // the same result.
    done(ModalResult::Cancel);
}

bool RunBackupSetup(TBackupSettings &settings, QWidget *parent)
{
    TfmBackupSetup dialog(parent);
    dialog.load(settings);
    // exec()'s result goes straight to finish(), so settings stay untouched unless the user saved.
    return dialog.finish(dialog.exec(), settings);
}
