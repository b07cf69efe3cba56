#include "Features/Network/NetworkProbe.h"

#include "Features/Network/LatencyStatistics.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <numeric>

namespace Features::Network {

namespace {

// A trace page is a few hundred bytes; anything far larger is not one.
constexpr qint64 traceBodyCap = 64 * 1024;

struct LatencySeries {
    QString host;
    quint16 port = 0;
    int remaining = 0;
    int timeoutMs = 0;
    QPointer<QObject> context;
    QList<double> successes;
    std::function<void(std::optional<NetworkProbe::Latency>)> done;
};

void nextLatencyAttempt(const std::shared_ptr<LatencySeries>& series)
{
    if (!series->context)
        return;
    if (series->remaining == 0) {
        if (series->successes.isEmpty())
            return series->done(std::nullopt);
        const double mean = std::accumulate(series->successes.cbegin(), series->successes.cend(), 0.0) / double(series->successes.size());
        return series->done(NetworkProbe::Latency{mean, LatencyStatistics::jitter(series->successes)});
    }
    --series->remaining;
    NetworkProbe::latency(
        series->host, series->port, series->context,
        [series](std::optional<double> seconds) {
            if (seconds)
                series->successes.append(*seconds);
            nextLatencyAttempt(series);
        },
        series->timeoutMs);
}

} // namespace

NetworkProbe::Endpoints NetworkProbe::endpointsFor(const QString& address)
{
    QUrl trace;
    trace.setScheme(QStringLiteral("https"));
    trace.setHost(address);
    trace.setPath(QStringLiteral("/cdn-cgi/trace"));
    return Endpoints{address, 443, trace};
}

void NetworkProbe::latency(const QString& host, quint16 port, QObject* context, std::function<void(std::optional<double>)> done,
                           int timeoutMs)
{
    auto* socket = new QTcpSocket(context);
    auto* deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    auto clock = std::make_shared<QElapsedTimer>();
    // Connected, failed and timed out race; the first one answers.
    auto answer = std::make_shared<std::function<void(std::optional<double>)>>(std::move(done));
    auto finish = [socket, answer](std::optional<double> seconds) {
        if (!*answer)
            return;
        const auto callback = std::exchange(*answer, nullptr);
        socket->abort();
        socket->deleteLater();
        callback(seconds);
    };
    QObject::connect(socket, &QTcpSocket::connected, socket, [finish, clock] { finish(double(clock->nsecsElapsed()) / 1e9); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket, [finish] { finish(std::nullopt); });
    QObject::connect(deadline, &QTimer::timeout, socket, [finish] { finish(std::nullopt); });
    clock->start();
    deadline->start(timeoutMs);
    socket->connectToHost(host, port);
}

void NetworkProbe::latencyAndJitter(const QString& host, quint16 port, int samples, QObject* context,
                                    std::function<void(std::optional<Latency>)> done, int timeoutMs)
{
    auto series = std::make_shared<LatencySeries>();
    series->host = host;
    series->port = port;
    series->remaining = samples < 2 ? 1 : samples;
    series->timeoutMs = timeoutMs;
    series->context = context;
    series->done = std::move(done);
    nextLatencyAttempt(series);
}

void NetworkProbe::publicIP(QNetworkAccessManager& network, const QUrl& traceUrl, QObject* context,
                            std::function<void(std::optional<QString>)> done, int timeoutMs)
{
    if (!traceUrl.isValid() || (traceUrl.scheme() != u"https" && traceUrl.scheme() != u"http")) {
        QTimer::singleShot(0, context, [done = std::move(done)] { done(std::nullopt); });
        return;
    }
    QNetworkRequest request(traceUrl);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply* reply = network.get(request);
    // The whole exchange has its deadline, so a body that never ends cannot hold the answer back.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply] {
        if (reply->bytesAvailable() > traceBodyCap)
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done = std::move(done)] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
            return done(std::nullopt);
        done(addressFromTrace(reply->read(traceBodyCap)));
    });
    deadline->start(timeoutMs);
}

std::optional<QString> NetworkProbe::addressFromTrace(const QByteArray& body)
{
    for (const QByteArray& line : body.split('\n')) {
        if (line.isEmpty() || !line.startsWith("ip="))
            continue;
        const QString text = QString::fromUtf8(line.mid(3));
        QHostAddress address;
        // Shown to the person and reused elsewhere: only a real address passes.
        if (text.trimmed() != text || text.contains(u'%') || !address.setAddress(text))
            return std::nullopt;
        return text;
    }
    return std::nullopt;
}

} // namespace Features::Network
