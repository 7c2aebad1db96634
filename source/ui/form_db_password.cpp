/*
 * A modal prompt for a database password. AskDatabasePassword shows the optional problem line,
 * runs the dialog and, on Ok, copies the entered text out through finish. Any other close leaves
 * the caller's string unchanged.
 */
#include "form_db_password.h"

#include "modal_results.h"
#include "ui_form_db_password.h"

TfmDBPassword::TfmDBPassword(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmDBPassword>())
{
    ui->setupUi(this);
    ui->Edit1->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    connect(ui->btOk, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
    connect(ui->btCancel, &QPushButton::clicked, this, &TfmDBPassword::reject);
    QPalette warning = ui->laProblem->palette();
    warning.setColor(QPalette::WindowText, QColor(0xc0, 0x1c, 0x28));
    ui->laProblem->setPalette(warning);
    // Starts with the warning line hidden; AskDatabasePassword shows it before exec when a problem
    // is given.
    setProblem(QString());
}

TfmDBPassword::~TfmDBPassword() = default;

void TfmDBPassword::setProblem(const QString &text)
{
    ui->laProblem->setText(text);
    ui->laProblem->setVisible(!text.isEmpty());
}

bool TfmDBPassword::finish(int modalResult, QString &password) const
{
    if (modalResult != ModalResult::Ok)
        return false;
    password = ui->Edit1->text();
    return true;
}

void TfmDBPassword::reject()
{
    done(ModalResult::Cancel);
}

bool AskDatabasePassword(QString &password, const QString &problem, QWidget *parent)
{
    TfmDBPassword dialog(parent);
    dialog.setProblem(problem);
    return dialog.finish(dialog.exec(), password);
}
