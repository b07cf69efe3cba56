#include "Features/NetworkInspector/Replay/ReplaySender.h"

#include "Base/Text/WebLink.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace Features::NetworkInspector {

ReplaySender::ReplaySender() = default;

// Replies still running end without a word.
ReplaySender::~ReplaySender()
{
    if (!m_manager)
        return;
    for (QNetworkReply* reply : m_manager->findChildren<QNetworkReply*>()) {
        reply->disconnect();
        reply->abort();
    }
}

bool ReplaySender::canSend(const QUrl& url)
{
    return Base::WebLink::isWeb(url);
}

QNetworkAccessManager& ReplaySender::manager()
{
    if (!m_manager) {
        m_manager = std::make_unique<QNetworkAccessManager>();
        m_manager->setProxy(QNetworkProxy::NoProxy);
        m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        m_manager->setAutoDeleteReplies(true);
    }
    return *m_manager;
}

void ReplaySender::send(const RequestDraft::Request& request, qint64 keptLimit,
                        std::function<void(Base::Result<Answer>)> done)
{
    if (!canSend(request.url)) {
        done(Base::failure(QStringLiteral("That URL cannot be replayed.")));
        return;
    }
    QNetworkRequest outgoing(request.url);
    outgoing.setTransferTimeout(RequestDraft::Request::timeoutSeconds * 1000);
    outgoing.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    outgoing.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    outgoing.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    outgoing.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    for (const auto& [name, value] : request.headers)
        outgoing.setRawHeader(name, value);
    QNetworkReply* reply = request.body ? manager().sendCustomRequest(outgoing, request.method, *request.body)
                                        : manager().sendCustomRequest(outgoing, request.method);
    auto answer = std::make_shared<Answer>();
    // Read as it comes, keeping only the first bytes: a large reply never sits whole in memory.
    const auto take = [reply, answer, keptLimit] {
        const QByteArray bytes = reply->readAll();
        answer->totalBytes += bytes.size();
        const qint64 room = keptLimit - answer->kept.size();
        if (room > 0)
            answer->kept.append(bytes.first(std::min<qint64>(room, bytes.size())));
    };
    QObject::connect(reply, &QIODevice::readyRead, reply, take);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, answer, take, done = std::move(done)] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const bool answered = status.isValid();
        if (reply->error() != QNetworkReply::NoError && !answered) {
            done(Base::failure(reply->errorString()));
            return;
        }
        take();
        answer->statusCode = status.toLongLong();
        for (const auto& [name, value] : reply->rawHeaderPairs())
            answer->headers.insert(QString::fromLatin1(name), QString::fromLatin1(value));
        done(std::move(*answer));
    });
}

} // namespace Features::NetworkInspector
