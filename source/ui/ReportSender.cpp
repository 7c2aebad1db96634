/*
 * Sends one multipart POST at a time, with no proxy and no cookies, and reports its outcome once.
 * send() starts the request and a single-shot deadline. collect() adds arriving data up to a fixed
 * cap. complete() drains the last data, judges success, drops the reply and emits finished().
 */
#include "ReportSender.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

ReportSender::ReportSender(QObject *parent) : QObject(parent)
{
    m_manager.setProxy(QNetworkProxy::NoProxy);
    m_manager.setCookieJar(nullptr);
    m_deadline.setSingleShot(true);
    // Aborting makes the reply finish with an error, so complete() still runs and reports a
    // failure.
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (m_reply)
            m_reply->abort();
    });
}

ReportSender::~ReportSender()
{
    // The reply dies with the manager; it must not call back into a sender being destroyed.
    if (m_reply)
        m_reply->disconnect(this);
}

void ReportSender::send(const QUrl &url, const MultipartForm &form)
{
    if (m_reply)
        return;
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html, */*");
    request.setRawHeader("User-Agent", "Mozilla/3.0 (compatible; Indy Library)");
    request.setHeader(QNetworkRequest::ContentTypeHeader, form.contentType());
    request.setHeader(QNetworkRequest::ContentLengthHeader, form.body().size());
    // Cookies are neither sent nor kept.
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);

    m_response.clear();
    m_cut = false;
    m_reply = m_manager.post(request, form.body());
    connect(m_reply.data(), &QNetworkReply::readyRead, this, &ReportSender::collect);
    connect(m_reply.data(), &QNetworkReply::finished, this, &ReportSender::complete);
    m_deadline.start(m_timeoutMs);
}

void ReportSender::collect()
{
    if (!m_reply || !m_reply->isOpen())
        return;
    const QByteArray chunk = m_reply->readAll();
    // The kept answer never exceeds the cap, so room is zero or more. For example, with 4000 bytes
    // kept and a 200-byte chunk, room is 96: 96 bytes are added and the answer is marked cut.
    const qsizetype room = kMaxResponseBytes - m_response.size();
    if (chunk.size() > room)
        m_cut = true;
    m_response += chunk.left(qMax<qsizetype>(room, 0));
}

void ReportSender::complete()
{
    m_deadline.stop();
    QNetworkReply *reply = m_reply.data();
    collect();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply counts as sent only with no error and a status from 200 to 299.
    const bool sent = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    m_reply.clear();
    reply->deleteLater();
    QString response = QString::fromUtf8(m_response);
    if (m_cut)
        response += QStringLiteral("\n[...]");
    Q_EMIT finished(sent, response);
}
