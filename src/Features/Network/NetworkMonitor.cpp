#include "Features/Network/NetworkMonitor.h"

#include "Base/Log/Log.h"
#include "Core/Beat/SharedTick.h"
#include "Features/Network/InterfaceCounterReader.h"
#include "Features/Network/NetworkDetailsReader.h"
#include "Features/Network/PrimaryInterface.h"
#include "Platform/Network/NetworkBackends.h"

#include <QNetworkAccessManager>

#include <memory>

namespace Features::Network {

NetworkMonitor::NetworkMonitor(Core::SharedTick& tick, Platform::NetworkBackends& network, Clocks clocks,
                               std::function<bool()> includeWifiName,
                               std::function<NetworkProbe::Endpoints()> probeEndpoints, QObject* parent)
    : QObject(parent),
      m_tick(tick),
      m_network(network),
      m_clocks(std::move(clocks)),
      m_includeWifiName(std::move(includeWifiName)),
      m_probeEndpoints(std::move(probeEndpoints))
{
}

NetworkMonitor::~NetworkMonitor() = default;

// Made on first use: the network stack (proxy and Kerberos libraries among
// it) stays unloaded until a check runs.
QNetworkAccessManager& NetworkMonitor::http()
{
    if (!m_http)
        m_http = std::make_unique<QNetworkAccessManager>();
    return *m_http;
}

bool NetworkMonitor::isRunning() const
{
    return m_beat != nullptr;
}

void NetworkMonitor::start(double interval)
{
    stop();
    m_beat = m_tick.subscribe(Core::SharedTick::periodOf(interval), [this] { sample(); });
    emit runningChanged();
    sample();
    Base::Log::network().notice("Network monitoring started");
}

void NetworkMonitor::stop()
{
    const bool wasRunning = isRunning();
    m_beat.reset();
    m_counter.reset();
    m_rates = {};
    m_history.clear();
    const bool detailsWereEmpty = m_details == NetworkDetails::empty();
    m_details = NetworkDetails::empty();
    m_interfaceName.reset();
    emit readingsChanged();
    if (!detailsWereEmpty)
        emit detailsChanged();
    if (wasRunning)
        emit runningChanged();
}

void NetworkMonitor::refreshDetails()
{
    NetworkDetails fresh = NetworkDetailsReader::current(m_network, m_includeWifiName && m_includeWifiName());
    if (fresh == m_details)
        return;
    m_details = std::move(fresh);
    emit detailsChanged();
}

void NetworkMonitor::sample()
{
    refreshDetails();
    const double now = m_clocks.monotonicSeconds();
    const std::optional<QString> interface = PrimaryInterface::current(m_network.routes());
    const std::optional<InterfaceCounters> counters =
        interface ? InterfaceCounterReader::read(*interface, m_network.interfaces()) : std::nullopt;
    const ThroughputCounter::Step step = m_counter.sample(interface, counters, now);
    m_interfaceName = step.interfaceName;
    if (step.rates)
        m_rates = *step.rates;
    m_sessionReceived += step.receivedDelta;
    m_sessionSent += step.sentDelta;
    if (step.appendsHistory)
        appendHistory(m_rates);
    emit readingsChanged();
}

void NetworkMonitor::appendHistory(const NetworkSample& sample)
{
    m_history.append(sample);
    if (m_history.size() > historyLength)
        m_history.remove(0, m_history.size() - historyLength);
}

void NetworkMonitor::probe()
{
    if (m_isProbing)
        return;
    m_isProbing = true;
    emit probeChanged();
    const NetworkProbe::Endpoints endpoints = m_probeEndpoints();
    // The series and the address lookup run side by side; the check ends when both have answered.
    struct Pending {
        std::optional<std::optional<NetworkProbe::Latency>> latency;
        std::optional<std::optional<QString>> address;
    };
    auto pending = std::make_shared<Pending>();
    auto finishWhenBoth = [this, pending] {
        if (pending->latency && pending->address)
            finishProbe(*pending->latency, *pending->address);
    };
    NetworkProbe::latencyAndJitter(
        endpoints.host, endpoints.port, probeAttempts, this,
        [pending, finishWhenBoth](std::optional<NetworkProbe::Latency> latency) {
            pending->latency = latency;
            finishWhenBoth();
        },
        m_connectTimeoutMs);
    NetworkProbe::publicIP(
        http(), endpoints.traceUrl, this,
        [pending, finishWhenBoth](std::optional<QString> address) {
            pending->address = std::move(address);
            finishWhenBoth();
        },
        m_traceTimeoutMs);
}

void NetworkMonitor::finishProbe(std::optional<NetworkProbe::Latency> latency, std::optional<QString> address)
{
    m_connectivity.record(latency.has_value(), m_clocks.now());
    NetworkProbeResult result;
    if (latency) {
        result.latency = latency->latency;
        result.jitter = latency->jitter;
    }
    result.publicIP = std::move(address);
    if (!result.latency && !result.publicIP)
        result.failure = QStringLiteral("Nothing answered");
    m_probeResult = result;
    m_isProbing = false;
    emit probeChanged();
}

void NetworkMonitor::setProbeTimeouts(int connectMs, int traceMs)
{
    m_connectTimeoutMs = connectMs;
    m_traceTimeoutMs = traceMs;
}

} // namespace Features::Network
