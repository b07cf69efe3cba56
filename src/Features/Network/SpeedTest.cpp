#include "Features/Network/SpeedTest.h"

#include "Base/Log/Log.h"
#include "Features/Network/LatencyStatistics.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace Features::Network {

const QString SpeedTest::unreachableMessage = QStringLiteral("Could not reach the speed test server");

SpeedTest::SpeedTest(std::function<QUrl()> origin, Parameters parameters, std::function<QDateTime()> now, QObject* parent)
    : QObject(parent),
      m_origin(std::move(origin)),
      m_parameters(parameters),
      m_now(now ? std::move(now) : [] { return QDateTime::currentDateTime(); })
{
}

SpeedTest::~SpeedTest() = default;

// Made on first use: the network stack (proxy and Kerberos libraries among
// it) stays unloaded until a measurement runs.
QNetworkAccessManager& SpeedTest::http()
{
    if (!m_http) {
        m_http = std::make_unique<QNetworkAccessManager>();
        m_http->setCache(nullptr);
    }
    return *m_http;
}

std::optional<QString> SpeedTest::serverLocation(const QByteArray& rayHeader)
{
    const QList<QByteArray> pieces = rayHeader.split('-');
    QList<QByteArray> nonEmpty;
    for (const QByteArray& piece : pieces) {
        if (!piece.isEmpty())
            nonEmpty.append(piece);
    }
    if (nonEmpty.size() != 2 || nonEmpty[1].size() != 3)
        return std::nullopt;
    return QString::fromUtf8(nonEmpty[1]).toUpper();
}

void SpeedTest::start()
{
    if (m_running)
        return;
    m_result.reset();
    m_liveBytesPerSecond = 0;
    m_running = true;
    const quint64 generation = ++m_generation;
    m_runOrigin = m_origin();
    emit changed();
    QTimer::singleShot(0, this, [this, generation] {
        if (!isCurrent(generation))
            return;
        m_phase = Phase::latency;
        emit changed();
        measureLatency(generation, {}, std::nullopt, m_parameters.latencySampleCount);
    });
}

void SpeedTest::cancel()
{
    // First, so that the abort's own finished signal finds the run over and
    // sends no further request.
    ++m_generation;
    if (m_latencyRequest)
        m_latencyRequest->abort();
    if (m_probe) {
        m_probe->stop();
        m_probe.reset();
    }
    m_running = false;
    m_liveBytesPerSecond = 0;
    m_phase = Phase::idle;
    emit changed();
}

void SpeedTest::measureLatency(quint64 generation, QList<double> samples, std::optional<QString> location, int left)
{
    if (!isCurrent(generation))
        return;
    QUrl url = m_runOrigin;
    url.setPath(QStringLiteral("/__down"));
    url.setQuery(QStringLiteral("bytes=0"));
    if (left == 0 || !url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http"))
        return afterLatency(generation, samples, location);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setTransferTimeout(m_parameters.latencyTimeoutMs);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QNetworkReply* reply = http().get(request);
    m_latencyRequest = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply, clock, generation, samples, location, left]() mutable {
        reply->deleteLater();
        if (!isCurrent(generation))
            return;
        // Any HTTP answer counts: the time is the round trip, whatever the status.
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
            samples.append(double(clock->nsecsElapsed()) / 1e9);
            if (!location)
                location = serverLocation(reply->rawHeader("CF-RAY"));
        }
        measureLatency(generation, std::move(samples), std::move(location), left - 1);
    });
}

void SpeedTest::afterLatency(quint64 generation, const QList<double>& samples, const std::optional<QString>& location)
{
    if (samples.isEmpty()) {
        m_phase = Phase::failed;
        m_failureMessage = unreachableMessage;
        Base::Log::network().error("Speed test failed: no latency samples");
        return finishRun(generation);
    }
    m_probe = std::make_unique<ThroughputProbe>(m_runOrigin);
    m_phase = Phase::download;
    emit changed();
    measureThroughput(generation, ThroughputProbe::Direction::download, [this, generation, samples, location](double download) {
        m_liveBytesPerSecond = 0;
        m_phase = Phase::upload;
        m_downloadBytesPerSecond = download;
        emit changed();
        measureThroughput(generation, ThroughputProbe::Direction::upload, [this, generation, samples, location](double upload) {
            m_result = SpeedTestResult{LatencyStatistics::median(samples), LatencyStatistics::jitter(samples), m_downloadBytesPerSecond,
                                       upload, location, m_now(), m_runOrigin};
            m_phase = Phase::finished;
            Base::Log::network().notice("Speed test finished");
            finishRun(generation);
        });
    });
}

// The probe reports on its own thread; every report comes back here in order,
// so a phase's last live rate lands before the step that ends the phase.
void SpeedTest::measureThroughput(quint64 generation, ThroughputProbe::Direction direction, std::function<void(double)> then)
{
    QPointer<SpeedTest> self(this);
    const ThroughputProbe::Phase phase{direction, m_parameters.streams, m_parameters.warmUp, m_parameters.phaseDuration};
    m_probe->measure(
        phase,
        [self, generation](double rate) {
            QMetaObject::invokeMethod(self, [self, generation, rate] {
                if (!self || !self->isCurrent(generation))
                    return;
                self->m_liveBytesPerSecond = rate;
                emit self->changed();
            });
        },
        [self, generation, then = std::move(then)](double rate) {
            QMetaObject::invokeMethod(self, [self, generation, then, rate] {
                if (self && self->isCurrent(generation))
                    then(rate);
            });
        });
}

void SpeedTest::finishRun(quint64 generation)
{
    if (!isCurrent(generation))
        return;
    m_running = false;
    m_probe.reset();
    m_liveBytesPerSecond = 0;
    emit changed();
}

} // namespace Features::Network
