/*
 * Offers the choices when the database cannot be reached, each button closing the dialog with its
 * own modal result, and shows the database path so that a long one wraps.
 */
#include "form_no_connection.h"

#include "modal_results.h"
#include "ui_form_no_connection.h"

#include <QDir>

TfmNoDBConnection::TfmNoDBConnection(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmNoDBConnection>())
{
    ui->setupUi(this);
    // Button1, Button2 and Button3 close with Ok, Change and Restore.
    connect(ui->Button1, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
    connect(ui->Button2, &QPushButton::clicked, this, [this] { done(ModalResult::Change); });
    connect(ui->Button3, &QPushButton::clicked, this, [this] { done(ModalResult::Restore); });
}

TfmNoDBConnection::~TfmNoDBConnection() = default;

void TfmNoDBConnection::setDbFileName(const QString &path)
{
    // A path has no spaces to wrap at; a zero-width space after each separator lets it break there.
    QString shown = QDir::toNativeSeparators(path);
    // For example a path with three separators gets three break points; the tooltip keeps the path
    // unchanged.
    shown.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
    ui->laDbFileName->setText(shown);
    ui->laDbFileName->setToolTip(path);
}

void TfmNoDBConnection::reject()
{
    done(ModalResult::Cancel);
}

int RunNoConnectionDialog(const QString &path, QWidget *parent)
{
    TfmNoDBConnection dialog(parent);
    dialog.setDbFileName(path);
    // Returns the result the chosen button closed with.
    return dialog.exec();
}
