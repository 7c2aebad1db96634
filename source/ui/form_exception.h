#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TfmException;
}
class ReportSender;
class QPlainTextEdit;
class QPushButton;

// The error report (kind 1) and the bug/suggestion report (kind 0): explains what is sent, shows the
// editable report and the user's notes, and posts both to the vendor's site. The window stays
// painted while the request runs; the answer or the failure is told in a plain-text message.
class TfmException final : public QDialog
{
    Q_OBJECT

public:
    // site: the vendor's site ("https://host"), whose name the texts show and to which reports go.
    TfmException(int reportKind, const QString &site, QWidget *parent = nullptr);
    ~TfmException() override;
    Q_DISABLE_COPY_MOVE(TfmException)

    int ReportKind() const { return m_reportKind; }
    // Fills the report with the system description and the error message.
    void setReport(const QString &message, const QString &system);

    // How the outcome is told; by default a plain-text message box over the dialog.
    void setMessageHandler(std::function<void(const QString &)> handler) { m_say = std::move(handler); }
    void setTimeout(int milliseconds);

    // Sends the report (the "Send error report" button).
    void Button1Click();

    QPlainTextEdit *memo() const;
    QPlainTextEdit *report() const;
    QPlainTextEdit *notes() const;
    QPushButton *sendButton() const;

private:
    void sendFinished(bool sent, const QString &response);

    std::unique_ptr<Ui::TfmException> ui;
    std::unique_ptr<ReportSender> m_sender;
    int m_reportKind;
    QString m_site;
    std::function<void(const QString &)> m_say;
    bool m_cursorOverridden = false;
};

// Shows the report dialog modally and returns 1 when it closes.
int ShowReportDialog(int kind, const QString &message, const QString &system, const QString &site,
                     QWidget *parent = nullptr);

// A message as plain text (never rendered as HTML) over parent.
void ShowPlainMessage(const QString &text, QWidget *parent);
