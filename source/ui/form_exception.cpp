/*
 * A modal report dialog. The constructor picks the explanation by kind, setReport fills the
 * editable report, and Button1Click packs kind, version, report and notes into a multipart form
 * posted through a ReportSender. While the post runs, the send button is off and the wait cursor
 * is on. sendFinished undoes both, reports the outcome through the message handler and closes the
 * dialog only on success.
 */
#include "form_exception.h"
#include "CommandGuard.h"
#include "ui_form_exception.h"

#include "MultipartForm.h"
#include "ReportSender.h"
#include "Vendor.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>

namespace {

QString errorExplanation(const QString &siteName)
{
    return TfmException::tr("We are sorry to admit, but something went wrong in Quillary.\n\n"
                            "Quillary may continue to work fine after, however, we'd like to investigate this issue "
                            "and fix the problem. To accomplish this task, we need your help. Can Quillary submit a "
                            "bug report on your behalf to %1? Also, could you please describe briefly what steps we "
                            "should take to reproduce this issue?\n\n"
                            "The report is confidential, and only the information below is included in the report.")
        .arg(siteName);
}

QString suggestionExplanation()
{
    return TfmException::tr("If you believe there is something wrong with Quillary or you have a suggestion that will "
                            "improve Quillary, please fill the form below.\n\n"
                            "Please use the \"Error Report\" field to describe the issue.\n\n"
                            "The second field you can use to describe how to reproduce the issue.");
}

} // namespace

TfmException::TfmException(int reportKind, const QString &site, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::TfmException>()), m_sender(std::make_unique<ReportSender>()),
      m_reportKind(reportKind), m_site(site)
{
    ui->setupUi(this);
    // Kind 0 gets the suggestion text and any other kind the error text naming the site.
    if (m_reportKind == 0) {
        setWindowTitle(tr("Submit a Bug/Suggestion Report"));
        ui->Memo1->setPlainText(suggestionExplanation());
    } else {
        ui->Memo1->setPlainText(errorExplanation(Vendor::siteName(m_site)));
    }
    ui->edNotes->setFocus();
    connect(ui->Button1, &QPushButton::clicked, this, guarded(this, &TfmException::Button1Click));
    connect(m_sender.get(), &ReportSender::finished, this, guarded(this, &TfmException::sendFinished));
    // The default way of telling the outcome; setMessageHandler replaces it.
    m_say = [this](const QString &text) { ShowPlainMessage(text, this); };
}

TfmException::~TfmException()
{
    // The dialog can close while a post is pending. Restoring here keeps the application from
    // being left with the wait cursor, and the flag makes sure each override is restored once.
    if (m_cursorOverridden)
        QApplication::restoreOverrideCursor();
}

void TfmException::setReport(const QString &message, const QString &system)
{
    ui->edReport->clear();
    ui->edReport->appendPlainText(QStringLiteral("OS: ") + system);
    ui->edReport->appendPlainText(QStringLiteral("Error Message: ") + message);
}

void TfmException::setTimeout(int milliseconds)
{
    m_sender->setTimeout(milliseconds);
}

void TfmException::Button1Click()
{
    // A second click during a pending post is ignored, even though the button is also disabled.
    if (m_sender->busy())
        return;
    // The kind goes as its number, and both texts are converted to CR LF line ends by withCrLf;
    // the form is stamped with the current time.
    const MultipartForm form({{QStringLiteral("type"), QString::number(m_reportKind)},
                              {QStringLiteral("version"), Vendor::version()},
                              {QStringLiteral("report"), MultipartForm::withCrLf(ui->edReport->toPlainText())},
                              {QStringLiteral("notes"), MultipartForm::withCrLf(ui->edNotes->toPlainText())}},
                             QDateTime::currentDateTime());
    ui->Button1->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_cursorOverridden = true;
    // The result comes back through the sender's finished signal, which is connected to
    // sendFinished.
    m_sender->send(Vendor::link(m_site, QStringLiteral("/lib/bugreport.php")), form);
}

void TfmException::sendFinished(bool sent, const QString &response)
{
    if (m_cursorOverridden) {
        QApplication::restoreOverrideCursor();
        m_cursorOverridden = false;
    }
    ui->Button1->setEnabled(true);
    // On success the dialog is accepted and closes. On failure it stays open with the button
    // enabled again, so the user can retry or copy the report.
    if (sent) {
        m_say(tr("Received response from %1:\n%2").arg(Vendor::siteName(m_site), response));
        accept();
        return;
    }
    m_say(tr("Quillary was unable to send the report.\nPlease send it manually to %1 (copy and paste "
             "error into the email message)")
              .arg(Vendor::supportEmail()));
}

QPlainTextEdit *TfmException::memo() const
{
    return ui->Memo1;
}

QPlainTextEdit *TfmException::report() const
{
    return ui->edReport;
}

QPlainTextEdit *TfmException::notes() const
{
    return ui->edNotes;
}

QPushButton *TfmException::sendButton() const
{
    return ui->Button1;
}

int ShowReportDialog(int kind, const QString &message, const QString &system, const QString &site, QWidget *parent)
{
    TfmException dialog(kind, site, parent);
    dialog.setReport(message, system);
    dialog.exec();
    // Returns 1 whatever the user did in the dialog.
    return 1;
}

void ShowPlainMessage(const QString &text, QWidget *parent)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text, QMessageBox::Ok, parent);
    // A server response full of markup is shown as its characters.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
