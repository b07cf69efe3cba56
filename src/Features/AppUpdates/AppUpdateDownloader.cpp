#include "Features/AppUpdates/AppUpdateDownloader.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace Features::AppUpdates {

AppUpdateDownloader::AppUpdateDownloader(std::optional<QSslConfiguration> tls)
    : AppUpdateDownloader(std::move(tls), Limits{})
{
}

AppUpdateDownloader::AppUpdateDownloader(std::optional<QSslConfiguration> tls, Limits limits)
    : m_tls(std::move(tls))
    , m_limits(limits)
{
}

AppUpdateDownloader::~AppUpdateDownloader()
{
    cancelAll();
}

void AppUpdateDownloader::fetch(const QUrl& url, Done done)
{
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty()) {
        done(std::nullopt);
        return;
    }
    m_waiting.push_back({url, std::move(done)});
    startWaiting();
}

void AppUpdateDownloader::cancelAll()
{
    ++m_epoch;
    m_waiting.clear();
    // The manager aborts what runs; the replies' finishes see the new epoch.
    if (m_network) {
        const auto replies = m_network->findChildren<QNetworkReply*>();
        for (QNetworkReply* reply : replies)
            reply->abort();
    }
}

void AppUpdateDownloader::startWaiting()
{
    while (m_running < m_limits.inFlight && !m_waiting.empty()) {
        Request request = std::move(m_waiting.front());
        m_waiting.pop_front();
        start(std::move(request));
    }
}

void AppUpdateDownloader::start(Request request)
{
    if (!m_network) {
        m_network = std::make_unique<QNetworkAccessManager>();
        m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    QUrl url = request.url;
    url.setScheme(QStringLiteral("https"));
    QNetworkRequest get(url);
    if (m_tls)
        get.setSslConfiguration(*m_tls);
    get.setTransferTimeout(m_limits.transferMilliseconds);
    get.setRawHeader("Range", "bytes=0-" + QByteArray::number(m_limits.rangeBytes - 1));
    get.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    get.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    get.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    QNetworkReply* reply = m_network->get(get);
    ++m_running;
    m_mostInFlight = std::max(m_mostInFlight, m_running);

    auto* total = new QTimer(reply);
    total->setSingleShot(true);
    connect(total, &QTimer::timeout, reply, &QNetworkReply::abort);
    total->start(m_limits.totalMilliseconds);
    // A body past the cap is refused as soon as it shows.
    const qint64 cap = m_limits.maxBytes;
    auto tooLarge = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply, cap, tooLarge](qint64 received, qint64 expected) {
        if (received > cap || expected > cap) {
            *tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this,
        [this, reply, tooLarge, cap, epoch = m_epoch, done = std::move(request.done)] {
            reply->deleteLater();
            --m_running;
            std::optional<QByteArray> body;
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (reply->error() == QNetworkReply::NoError && !*tooLarge && status >= 200 && status <= 299) {
                QByteArray bytes = reply->readAll();
                if (bytes.size() <= cap)
                    body = std::move(bytes);
            }
            if (epoch == m_epoch)
                done(std::move(body));
            startWaiting();
        });
}

} // namespace Features::AppUpdates
