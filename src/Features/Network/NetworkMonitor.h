#pragma once

#include "Features/Network/ConnectivityHistory.h"
#include "Features/Network/NetworkDetails.h"
#include "Features/Network/NetworkProbe.h"
#include "Features/Network/NetworkProbeResult.h"
#include "Features/Network/NetworkSample.h"
#include "Features/Network/ThroughputCounter.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

class QNetworkAccessManager;
namespace Core {
class SharedTick;
class TickSubscription;
}

namespace Platform {
class NetworkBackends;
}

namespace Features::Network {

// The machine's throughput on its primary interface, sampled on the GUI
// thread while running, with the connection's details and, on request, a
// connectivity check. Reads never wait: the platform answers from what it has.
class NetworkMonitor : public QObject {
    Q_OBJECT

public:
    struct Clocks {
        std::function<double()> monotonicSeconds;
        std::function<QDateTime()> now;
    };

    static constexpr int historyLength = 60;
    static constexpr int probeAttempts = 4;

    // `includeWifiName` says whether the network's name may be read now;
    // `probeEndpoints` is asked at every check, so a changed setting applies.
    NetworkMonitor(Core::SharedTick& tick, Platform::NetworkBackends& network, Clocks clocks,
                   std::function<bool()> includeWifiName, std::function<NetworkProbe::Endpoints()> probeEndpoints,
                   QObject* parent = nullptr);
    ~NetworkMonitor() override;

    double downloadBytesPerSecond() const { return m_rates.download; }
    double uploadBytesPerSecond() const { return m_rates.upload; }
    uint64_t sessionReceived() const { return m_sessionReceived; }
    uint64_t sessionSent() const { return m_sessionSent; }
    const NetworkDetails& details() const { return m_details; }
    const std::optional<NetworkProbeResult>& probeResult() const { return m_probeResult; }
    const ConnectivityHistory& connectivity() const { return m_connectivity; }
    bool isProbing() const { return m_isProbing; }
    const std::optional<QString>& interfaceName() const { return m_interfaceName; }
    bool isRunning() const;
    const QList<NetworkSample>& history() const { return m_history; }

    void start(double interval);
    void stop();
    // Runs one check; a second request while one runs does nothing.
    void probe();
    void refreshDetails();
    // One sample now; the timer calls it at every interval.
    void sample();

    // How long one connect attempt and the address lookup may take.
    void setProbeTimeouts(int connectMs, int traceMs);

signals:
    void readingsChanged();
    void detailsChanged();
    void probeChanged();
    void runningChanged();

private:
    void appendHistory(const NetworkSample& sample);
    QNetworkAccessManager& http();
    void finishProbe(std::optional<NetworkProbe::Latency> latency, std::optional<QString> address);

    Core::SharedTick& m_tick;
    Platform::NetworkBackends& m_network;
    Clocks m_clocks;
    std::function<bool()> m_includeWifiName;
    std::function<NetworkProbe::Endpoints()> m_probeEndpoints;
    std::unique_ptr<QNetworkAccessManager> m_http;
    std::unique_ptr<Core::TickSubscription> m_beat;
    ThroughputCounter m_counter;

    NetworkSample m_rates;
    uint64_t m_sessionReceived = 0;
    uint64_t m_sessionSent = 0;
    NetworkDetails m_details;
    std::optional<NetworkProbeResult> m_probeResult;
    ConnectivityHistory m_connectivity;
    bool m_isProbing = false;
    std::optional<QString> m_interfaceName;
    QList<NetworkSample> m_history;
    int m_connectTimeoutMs = NetworkProbe::connectTimeoutMs;
    int m_traceTimeoutMs = NetworkProbe::traceTimeoutMs;
};

} // namespace Features::Network
