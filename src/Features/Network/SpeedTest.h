#pragma once

#include "Features/Network/SpeedTestResult.h"
#include "Features/Network/ThroughputProbe.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace Features::Network {

// What a run is made of; fixed when the engine is made.
struct SpeedTestParameters {
    int latencySampleCount = 6;
    int streams = 4;
    double warmUp = 1.5;       // seconds of each transfer phase that do not count
    double phaseDuration = 8;  // seconds per transfer phase, warm-up included
    int latencyTimeoutMs = 10'000;
};

// Runs the speed test on request: latency (small requests timed one by one),
// then download, then upload, publishing its phase, the live rate and the
// result on the GUI thread. One run at a time; a generation number keeps a
// cancelled run from touching a newer one.
class SpeedTest : public QObject {
    Q_OBJECT

public:
    enum class Phase { idle, latency, download, upload, finished, failed };

    using Parameters = SpeedTestParameters;

    static const QString unreachableMessage;

    // `origin` is asked at every start, so a changed setting applies to the next run.
    explicit SpeedTest(std::function<QUrl()> origin, SpeedTestParameters parameters = SpeedTestParameters(), std::function<QDateTime()> now = {},
                       QObject* parent = nullptr);
    ~SpeedTest() override;

    Phase phase() const { return m_phase; }
    // The sentence of a failed run.
    const QString& failureMessage() const { return m_failureMessage; }
    double liveBytesPerSecond() const { return m_liveBytesPerSecond; }
    const std::optional<SpeedTestResult>& result() const { return m_result; }
    bool isRunning() const { return m_running; }
    // The speed-test server set now, which the next run will use.
    QUrl origin() const { return m_origin(); }

    void start();
    void cancel();

    // The data centre's three letters of a "CF-RAY" value, upper-cased.
    static std::optional<QString> serverLocation(const QByteArray& rayHeader);

signals:
    void changed();

private:
    void measureLatency(quint64 generation, QList<double> samples, std::optional<QString> location, int left);
    void afterLatency(quint64 generation, const QList<double>& samples, const std::optional<QString>& location);
    void measureThroughput(quint64 generation, ThroughputProbe::Direction direction, std::function<void(double)> then);
    void finishRun(quint64 generation);
    QNetworkAccessManager& http();
    bool isCurrent(quint64 generation) const { return generation == m_generation; }

    std::function<QUrl()> m_origin;
    QUrl m_runOrigin;
    Parameters m_parameters;
    std::function<QDateTime()> m_now;
    std::unique_ptr<QNetworkAccessManager> m_http;
    QPointer<QNetworkReply> m_latencyRequest;
    std::unique_ptr<ThroughputProbe> m_probe;

    Phase m_phase = Phase::idle;
    QString m_failureMessage;
    double m_liveBytesPerSecond = 0;
    std::optional<SpeedTestResult> m_result;
    bool m_running = false;
    quint64 m_generation = 0;
    double m_downloadBytesPerSecond = 0;
};

} // namespace Features::Network
