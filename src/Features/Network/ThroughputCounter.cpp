#include "Features/Network/ThroughputCounter.h"

#include <algorithm>

namespace Features::Network {

namespace {

constexpr uint64_t thirtyTwoBitWrap = uint64_t(1) << 32;

} // namespace

ThroughputCounter::Step ThroughputCounter::sample(const std::optional<QString>& interface,
                                                  const std::optional<Platform::InterfaceCounters>& counters, double now)
{
    if (!interface || !counters) {
        m_lastCounters.reset();
        m_lastInterface.reset();
        m_lastSampleTime = now;
        return Step{NetworkSample{}, std::nullopt};
    }
    const std::optional<Platform::InterfaceCounters> last = m_lastCounters;
    const std::optional<QString> lastInterface = m_lastInterface;
    const std::optional<double> lastTime = m_lastSampleTime;
    m_lastCounters = counters;
    m_lastInterface = interface;
    m_lastSampleTime = now;

    if (!lastInterface || *lastInterface != *interface || !last || !lastTime)
        return Step{NetworkSample{}, interface};
    if (counters->received < last->received && counters->sent < last->sent)
        return Step{NetworkSample{}, interface};
    const double elapsed = now - *lastTime;
    if (elapsed <= 0)
        return Step{std::nullopt, interface, 0, 0, false};
    Step step{std::nullopt, interface};
    step.receivedDelta = delta(last->received, counters->received, elapsed);
    step.sentDelta = delta(last->sent, counters->sent, elapsed);
    step.rates = NetworkSample{double(step.receivedDelta) / elapsed, double(step.sentDelta) / elapsed};
    return step;
}

void ThroughputCounter::reset()
{
    m_lastCounters.reset();
    m_lastInterface.reset();
    m_lastSampleTime.reset();
}

uint64_t ThroughputCounter::delta(uint64_t from, uint64_t to, double elapsed)
{
    if (to >= from)
        return to - from;
    if (from >= thirtyTwoBitWrap)
        return 0;
    const uint64_t wrapped = to + thirtyTwoBitWrap - from;
    const double ceiling = std::max(elapsed, 1.0) * plausibleBytesPerSecond;
    return double(wrapped) <= ceiling ? wrapped : 0;
}

} // namespace Features::Network
