#pragma once

#include "MultipartForm.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

// Posts a report form to the vendor's site without blocking the window: the answer arrives through
// finished(). A request that gets no answer within the time-out is abandoned as a failure.
class ReportSender final : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 30000;
    // The answer is shown to the user: only its start is kept, so a huge answer cannot freeze the window.
    static constexpr int kMaxResponseBytes = 4096;

    explicit ReportSender(QObject *parent = nullptr);
    ~ReportSender() override;
    Q_DISABLE_COPY_MOVE(ReportSender)

    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    bool busy() const { return !m_reply.isNull(); }

    // Starts the POST; ignored while a request is on its way.
    void send(const QUrl &url, const MultipartForm &form);

Q_SIGNALS:
    // sent: the server answered with a success status; response: the start of its body as text.
    void finished(bool sent, const QString &response);

private:
    void collect();
    void complete();

    QNetworkAccessManager m_manager;
    QTimer m_deadline;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_response;
    bool m_cut = false;
    int m_timeoutMs = kDefaultTimeoutMs;
};
