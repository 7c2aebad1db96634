/*
 * Asks for a new database password in two entries and hands it out only when they match.
 * Button1Click compares the entries and either closes with Ok or reports the mismatch through
 * m_showMessage. finish then copies the first entry for an Ok result, and AskNewPassword runs the
 * whole cycle on a dialog on the stack. Two empty entries also match, so they close with Ok and
 * yield an empty password.
 */
#include "form_set_db_password.h"

#include "CommandGuard.h"
#include "modal_results.h"
#include "ui_form_set_db_password.h"
#include "widgets/ColorMapping.h"

#include <QApplication>
#include <QMessageBox>

TfmSetDBPassword::TfmSetDBPassword(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TfmSetDBPassword>())
{
    ui->setupUi(this);
    for (QLineEdit *edit : {ui->Edit1, ui->Edit2})
        edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    // The warning label is made bold and given the colour readableAccent returns for red against
    // the label's window colour.
    QFont bold = ui->Label3->font();
    bold.setBold(true);
    ui->Label3->setFont(bold);
    QPalette warning = ui->Label3->palette();
    warning.setColor(QPalette::WindowText, readableAccent(Qt::red, warning.color(QPalette::Window)));
    ui->Label3->setPalette(warning);
    // This is the default mismatch report; setMessageFunction replaces it.
    m_showMessage = [this](const QString &text) {
        QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, this);
        box.exec();
    };
    connect(ui->Button1, &QPushButton::clicked, this, guarded(this, &TfmSetDBPassword::Button1Click));
    connect(ui->Button2, &QPushButton::clicked, this, &TfmSetDBPassword::reject);
}

TfmSetDBPassword::~TfmSetDBPassword() = default;

void TfmSetDBPassword::Button1Click()
{
    if (ui->Edit1->text() != ui->Edit2->text()) {
        m_showMessage(tr("Passwords in both text boxes should match."));
        return;
    }
    done(ModalResult::Ok);
}

bool TfmSetDBPassword::finish(int modalResult, QString &password) const
{
    if (modalResult != ModalResult::Ok)
        return false;
    password = ui->Edit1->text();
    return true;
}

void TfmSetDBPassword::reject()
{
    done(ModalResult::Cancel);
}

bool AskNewPassword(QString &password, QWidget *parent)
{
    TfmSetDBPassword dialog(parent);
    return dialog.finish(dialog.exec(), password);
}
