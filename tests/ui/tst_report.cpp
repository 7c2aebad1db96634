/*
 * Checks the bug and suggestion reporting path: the operating-system description texts for Windows
 * and Linux, the byte layout of the multipart form, and the dialog and sender that post the form
 * to a local HTTP server. Each data-driven slot feeds its rows to the matching test through
 * QTest's _data convention. The dialog tests start a LoopbackHttpServer and point the dialog at
 * its site. User messages are captured through a handler instead of real message boxes, and the
 * recorded request is compared byte for byte against expectedBody. Failure cases shorten the
 * dialog's timeout so that a silent server fails quickly.
 */
#include "LoopbackHttpServer.h"
#include "MultipartForm.h"
#include "OsVersionText.h"
#include "ReportSender.h"
#include "form_exception.h"

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using Family = OsVersionText::Family;

namespace {

// Compared in full against the last message after each failed send, so any change to the dialog's
// wording must be made here too.
const QString failureMessage = QStringLiteral(
    "Quillary was unable to send the report.\nPlease send it manually to support@quillary.example (copy and paste "
    "error into the email message)");

// The report form exactly as the vendor's script reads it, for a given boundary.
QByteArray expectedBody(const QByteArray &boundary, const QByteArray &type, const QByteArray &report,
                        const QByteArray &notes)
{
    QByteArray body;
    // The order of this list is the order the parts must appear in. The version value is fixed, so
    // every body this test expects names the same version.
    const QList<QPair<QByteArray, QByteArray>> fields = {
        {"type", type}, {"version", "1.3.1"}, {"report", report}, {"notes", notes}};
    // Each part opens with two dashes and the boundary, then carries one Content-Disposition
    // header, a blank line and the raw value, and ends with CRLF. The value is not escaped.
    for (const auto &field : fields)
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + field.first + "\"\r\n\r\n" +
                field.second + "\r\n";
    // The closing delimiter adds two trailing dashes: for a boundary B the last line is --B--
    // followed by CRLF.
    return body + "--" + boundary + "--\r\n";
}

} // namespace

class TestReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The family is stored as an int and cast back in the test. The build is always 950, so only
    // the name, version and service-pack handling vary between rows.
    void windowsDescription_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<QString>("servicePack");
        QTest::addColumn<QString>("expected");
        const int nine = int(Family::Win9x), nt = int(Family::WinNT), other = int(Family::Other);
        // In the 9x family the service-pack letter only chooses the name (B or C gives OSR2 on
        // 4.0, A gives SE on 4.10) and is never appended, so these texts end in a space.
        QTest::newRow("95") << nine << 4 << 0 << "A"
                            << "Microsoft Windows 95 Version 4.0 Build 950 ";
        QTest::newRow("95 OSR2 B") << nine << 4 << 0 << "B"
                                   << "Microsoft Windows 95 OSR2 Version 4.0 Build 950 ";
        QTest::newRow("95 OSR2 C") << nine << 4 << 0 << "C"
                                   << "Microsoft Windows 95 OSR2 Version 4.0 Build 950 ";
        QTest::newRow("98") << nine << 4 << 10 << ""
                            << "Microsoft Windows 98 Version 4.10 Build 950 ";
        QTest::newRow("98 SE") << nine << 4 << 10 << "A"
                               << "Microsoft Windows 98 SE Version 4.10 Build 950 ";
        QTest::newRow("ME") << nine << 4 << 90 << ""
                            << "Microsoft Windows ME Version 4.90 Build 950 ";
        // An unlisted 9x minor version gives an empty name and therefore a double space, while
        // major version 5 falls back to the unknown-9x name.
        QTest::newRow("9x 4.5") << nine << 4 << 5 << ""
                                << "Microsoft Windows  Version 4.5 Build 950 ";
        QTest::newRow("9x 5") << nine << 5 << 0 << ""
                              << "Microsoft Windows 9x version (unknown) Version 5.0 Build 950 ";
        // NT rows append the service pack verbatim after the build number.
        QTest::newRow("NT 3.51") << nt << 3 << 51 << "SP5"
                                 << "Microsoft Windows NT Version 3.51 Build 950 SP5";
        QTest::newRow("NT 4") << nt << 4 << 0 << "Service Pack 6"
                              << "Microsoft Windows NT Version 4.0 Build 950 Service Pack 6";
        QTest::newRow("2000") << nt << 5 << 0 << ""
                              << "Microsoft Windows 2000 Version 5.0 Build 950 ";
        QTest::newRow("XP") << nt << 5 << 1 << "Service Pack 3"
                            << "Microsoft Windows XP Version 5.1 Build 950 Service Pack 3";
        QTest::newRow("2003") << nt << 5 << 2 << ""
                              << "Microsoft Windows Server 2003 Version 5.2 Build 950 ";
        // NT 5.3 lies between the known versions and gets an empty name; 6.1 and later, such as
        // 10.0, get the future-version name instead.
        QTest::newRow("NT 5.3") << nt << 5 << 3 << ""
                                << "Microsoft Windows  Version 5.3 Build 950 ";
        QTest::newRow("Vista") << nt << 6 << 0 << ""
                               << "Microsoft Windows Vista Version 6.0 Build 950 ";
        QTest::newRow("6.1") << nt << 6 << 1 << ""
                             << "Microsoft Windows Future Windows version (unknown) Version 6.1 Build 950 ";
        QTest::newRow("10.0") << nt << 10 << 0 << ""
                              << "Microsoft Windows Future Windows version (unknown) Version 10.0 Build 950 ";
        // A family other than 9x or NT gets no name and drops its service pack.
        QTest::newRow("other family") << other << 6 << 0 << "SP1"
                                      << "Microsoft Windows  Version 6.0 Build 950 ";
    }
    void windowsDescription()
    {
        QFETCH(int, family);
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(QString, servicePack);
        QFETCH(QString, expected);
        // The build is passed as 950 to match every expected text.
        QCOMPARE(OsVersionText::windowsText(Family(family), major, minor, 950, servicePack), expected);
    }

    void linuxDescription_data()
    {
        QTest::addColumn<QString>("osRelease");
        QTest::addColumn<QString>("kernel");
        QTest::addColumn<QString>("expected");
        // PRETTY_NAME wins over NAME when both are present. The version is the kernel's first two
        // numbers and the build is its third, so 6.1.0-18-amd64 gives Version 6.1 Build 0, with
        // the whole kernel string appended.
        QTest::newRow("debian")
            << "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n"
            << "6.1.0-18-amd64"
            << "Linux Debian GNU/Linux 12 (bookworm) Version 6.1 Build 0 6.1.0-18-amd64";
        // An unquoted NAME is taken as it stands; 6.7.4 gives Version 6.7 Build 4.
        QTest::newRow("unquoted name only") << "NAME=Arch\n"
                                            << "6.7.4-arch1-1"
                                            << "Linux Arch Version 6.7 Build 4 6.7.4-arch1-1";
        // With no release text and no kernel text, the name falls back to Linux and the numbers to
        // 0.0 and 0, which leaves a trailing space.
        QTest::newRow("nothing known") << ""
                                       << ""
                                       << "Linux Linux Version 0.0 Build 0 ";
    }
    void linuxDescription()
    {
        QFETCH(QString, osRelease);
        QFETCH(QString, kernel);
        QFETCH(QString, expected);
        QCOMPARE(OsVersionText::linuxText(osRelease, kernel), expected);
    }

    void formBodyIsByteExact()
    {
        // A fixed time makes the boundary predictable. It is eight dashes followed by the
        // zero-padded month, day, two-digit year, hour, minute, second and three-digit
        // millisecond: 23 characters in all.
        const QDateTime now(QDate(2026, 12, 3), QTime(9, 5, 7, 45));
        const MultipartForm form(
            {{"type", "1"}, {"version", "1.3.1"}, {"report", "OS: X\r\nError Message: é"}, {"notes", ""}}, now);
        QCOMPARE(form.boundary(), QByteArray("--------120326090507045"));
        QCOMPARE(form.contentType(), QByteArray("multipart/form-data; boundary=--------120326090507045"));
        // The é becomes the two UTF-8 bytes C3 A9; nothing else is altered.
        QCOMPARE(form.body(), expectedBody("--------120326090507045", "1", "OS: X\r\nError Message: \xc3\xa9", ""));
    }

    // A value holding the boundary would split the form: the boundary grows until no value holds it.
    void boundaryAvoidsTheValues()
    {
        const QDateTime now(QDate(2026, 1, 2), QTime(3, 4, 5, 6));
        const QString base = QStringLiteral("--------010226030405006");
        // The notes hold the bare boundary as a delimiter line and also the boundary with 1
        // appended. Both the base and base+1 therefore collide, and the form must settle on
        // base+2.
        const MultipartForm form({{"type", "0"}, {"notes", "a\r\n--" + base + "--\r\nb " + base + "1"}}, now);
        QCOMPARE(form.boundary(), (base + "2").toLatin1());
        // Two parts and the closing line; the value's lookalike lines no longer match.
        QCOMPARE(form.body().count("--" + form.boundary()), 3);
    }

    // A suggestion sent without typing: the two prefilled lines, type 0, the headers of the form.
    void suggestionIsPostedAndTheAnswerShown()
    {
        // Each test gets its own server. Its site is the base URL the dialog posts to and the host
        // named in the shown answer.
        LoopbackHttpServer server;
        // The first argument is the report type sent in the form: 0 for a suggestion.
        TfmException dialog(0, server.site());
        QStringList said;
        // Messages go to this list instead of a modal box, so the test runs unattended and can
        // count them.
        dialog.setMessageHandler([&said](const QString &text) { said << text; });
        // An empty error text still yields the two lines, OS and Error Message, with nothing after
        // the second.
        dialog.setReport(QString(), QStringLiteral("Linux Test Version 6.1 Build 0 x"));
        dialog.notes()->setPlainText(QStringLiteral("first\nsecond"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Submit a Bug/Suggestion Report"));

        // Right after the click the button must be disabled, so the user cannot post twice while
        // the request is pending.
        QTest::mouseClick(dialog.sendButton(), Qt::LeftButton);
        QVERIFY(!dialog.sendButton()->isEnabled());
        // QTRY keeps the event loop running until the reply has been handled.
        QTRY_COMPARE(said.size(), 1);
        // The answer is shown prefixed with the host, and its HTML is left as literal text.
        QCOMPARE(said.first(), QStringLiteral("Received response from 127.0.0.1:\n<b>Thanks</b>"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // A busy cursor set for the send must be gone once the reply arrives.
        QVERIFY(!QApplication::overrideCursor());

        QCOMPARE(server.requests.size(), 1);
        const LoopbackHttpServer::Request &request = server.requests.first();
        // The path is the script's fixed path relative to the site.
        QVERIFY(request.head.startsWith("POST /lib/bugreport.php HTTP/1.1\r\n"));
        QCOMPARE(request.header("Accept"), QByteArray("text/html, */*"));
        QCOMPARE(request.header("User-Agent"), QByteArray("Mozilla/3.0 (compatible; Indy Library)"));
        // No cookie header may be sent.
        QVERIFY(request.header("Cookie").isEmpty());
        const QByteArray contentType = request.header("Content-Type");
        QVERIFY(contentType.startsWith("multipart/form-data; boundary=--------"));
        // The boundary is whatever follows the first '=': 8 dashes plus 15 digits.
        const QByteArray boundary = contentType.mid(contentType.indexOf('=') + 1);
        QCOMPARE(boundary.size(), 8 + 15);
        // Content-Length must match the number of body bytes actually received.
        QCOMPARE(request.header("Content-Length").toInt(), request.body.size());
        // Line breaks typed as \n in the notes and the report are sent as CRLF.
        QCOMPARE(request.body, expectedBody(boundary, "0", "OS: Linux Test Version 6.1 Build 0 x\r\nError Message: ",
                                            "first\r\nsecond"));
    }

    // Whatever the user left in the report is sent; an error report carries type 1.
    void editedErrorReportIsSent()
    {
        LoopbackHttpServer server;
        // Type 1 marks an error report.
        TfmException dialog(1, server.site());
        dialog.setMessageHandler([](const QString &) {});
        dialog.setReport(QStringLiteral("The disk is full."), QStringLiteral("Sys"));
        // In the editor, the prefilled report joins the OS line and the error with a plain
        // newline; conversion to CRLF happens only in the form.
        QCOMPARE(dialog.report()->toPlainText(), QStringLiteral("OS: Sys\nError Message: The disk is full."));
        // The explanatory memo names the host the report will go to.
        QVERIFY(dialog.memo()->toPlainText().contains(QStringLiteral("on your behalf to 127.0.0.1? Also")));
        // Replacing the whole report shows that the edited text, not the prefilled one, is what
        // gets sent.
        dialog.report()->setPlainText(QStringLiteral("only this"));
        // Calling the click handler directly has the same effect as pressing the button.
        dialog.Button1Click();
        QTRY_COMPARE(server.requests.size(), 1);
        const QByteArray contentType = server.requests.first().header("Content-Type");
        QCOMPARE(server.requests.first().body,
                 expectedBody(contentType.mid(contentType.indexOf('=') + 1), "1", "only this", ""));
    }

    // No answer, a refused connection or an error status: the failure message, the dialog stays
    // with its texts, and the button sends again.
    void failureKeepsTheDialog_data()
    {
        // 0 and -1 are not HTTP codes. As the row names say, 0 stands for a server that never
        // answers and -1 for one that is closed before use.
        QTest::addColumn<int>("status");
        QTest::newRow("server error") << 500;
        QTest::newRow("no answer") << 0;
        QTest::newRow("refused") << -1;
    }
    void failureKeepsTheDialog()
    {
        QFETCH(int, status);
        LoopbackHttpServer server;
        server.status = status;
        // The site is read before closing, so the URL still names the port that is no longer in
        // use.
        QString site = server.site();
        if (status < 0)
            server.close(); // nothing listens on that port any more
        TfmException dialog(1, site);
        // A 300 ms timeout keeps the no-answer row short: the send must give up and report
        // failure.
        dialog.setTimeout(300);
        QStringList said;
        dialog.setMessageHandler([&said](const QString &text) { said << text; });
        dialog.setReport(QStringLiteral("boom"), QStringLiteral("Sys"));
        dialog.notes()->setPlainText(QStringLiteral("my notes"));
        // The dialog is shown so the test can check that it stays visible after a failure.
        dialog.show();

        // Two sends in a row prove that a failure leaves the dialog ready to try again: one
        // message per attempt, the button enabled again and the cursor restored.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            dialog.Button1Click();
            QTRY_COMPARE(said.size(), attempt);
            QCOMPARE(said.last(), failureMessage);
            QVERIFY(dialog.isVisible());
            QVERIFY(dialog.sendButton()->isEnabled());
            QVERIFY(!QApplication::overrideCursor());
        }
        // A failure clears neither the notes nor the report text.
        QCOMPARE(dialog.notes()->toPlainText(), QStringLiteral("my notes"));
        QCOMPARE(dialog.report()->toPlainText(), QStringLiteral("OS: Sys\nError Message: boom"));
        // A refused connection never reaches the server, so requests are counted only when the
        // server was listening.
        if (status >= 0)
            QCOMPARE(server.requests.size(), 2);
    }

    // The program's own message box shows the server's answer as text, never rendered as HTML.
    void answerBoxIsPlainText()
    {
        // Starting from RichText makes the check fail if no message box was found.
        Qt::TextFormat format = Qt::RichText;
        QString shown;
        // A zero-delay timer runs inside the modal box's own event loop once the box is up. It
        // records the box's format and text and closes the box, so ShowPlainMessage returns.
        QTimer::singleShot(0, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                format = box->textFormat();
                shown = box->text();
                box->accept();
            }
        });
        // If rendered as HTML, this markup would load an image and show bold text.
        ShowPlainMessage(QStringLiteral("Received response from x:\n<img src=x><b>hi</b>"), nullptr);
        QCOMPARE(format, Qt::PlainText);
        // The tags must survive verbatim at the end of the shown text.
        QVERIFY(shown.endsWith(QStringLiteral("<img src=x><b>hi</b>")));
    }

    // The answer is shown as plain text and only its start: a huge answer cannot freeze the window.
    void hugeAnswerIsCut()
    {
        LoopbackHttpServer server;
        // Two MiB of x, far above the sender's response limit.
        server.answer = QByteArray(2 * 1024 * 1024, 'x');
        ReportSender sender;
        QSignalSpy finished(&sender, &ReportSender::finished);
        // A null time is enough here, since only the answer matters.
        sender.send(QUrl(server.site() + "/lib/bugreport.php"), MultipartForm({{"type", "0"}}, QDateTime()));
        // wait runs the event loop for up to ten seconds until finished is emitted.
        QVERIFY(finished.wait(10000));
        // The signal's first argument is success and its second is the answer text.
        QVERIFY(finished.first().at(0).toBool());
        const QString response = finished.first().at(1).toString();
        // The kept part is exactly kMaxResponseBytes characters, followed by a newline and fewer
        // than 15 further characters.
        QVERIFY(response.startsWith(QString(ReportSender::kMaxResponseBytes, QLatin1Char('x')) + "\n"));
        QVERIFY(response.size() < ReportSender::kMaxResponseBytes + 16);
    }
};

// Builds the test executable, whose main creates the QApplication that the dialogs need.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
