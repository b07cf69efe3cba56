#include "Core/Readings/Hardware/PerformanceChannels.h"

#include "Base/Log/Log.h"

#include <limits>

namespace Core {

namespace {

using Reports = Platform::PerformanceReports;

// How far a counter moved. A counter below its earlier count went round its
// range, or was reset when it has none; the reset shows as a negative change.
qint64 change(const Reports::Counter& earlier, const Reports::Counter& later)
{
    if (later.count >= earlier.count || later.range < earlier.count)
        return later.count - earlier.count;
    qint64 moved = 0;
    if (__builtin_add_overflow(later.range - earlier.count, later.count, &moved))
        return std::numeric_limits<qint64>::max();
    return moved;
}

qint64 sumOfChanges(const QList<Reports::Counter>& earlier, const QList<Reports::Counter>& later)
{
    qint64 sum = 0;
    for (qsizetype i = 0; i < std::min(earlier.size(), later.size()); ++i) {
        if (__builtin_add_overflow(sum, change(earlier[i], later[i]), &sum))
            return std::numeric_limits<qint64>::max();
    }
    return sum;
}

const Reports::Reading* find(const QList<Reports::Reading>& readings, const Reports::Channel& channel)
{
    for (const Reports::Reading& reading : readings) {
        if (reading.channel == channel)
            return &reading;
    }
    return nullptr;
}

// The change of each channel found in both samples; a state channel whose
// states changed in number cannot be compared and is left out, as is a
// channel without a name.
std::optional<QList<PerformanceChannels::Channel>> deltaBetween(const QList<Reports::Reading>& earlier,
                                                           const QList<Reports::Reading>& later)
{
    QList<PerformanceChannels::Channel> channels;
    bool anyPaired = false;
    for (const Reports::Reading& reading : later) {
        const Reports::Reading* before = find(earlier, reading.channel);
        if (!before || before->states.size() != reading.states.size())
            continue;
        anyPaired = true;
        if (reading.channel.name.isEmpty())
            continue;
        PerformanceChannels::Channel channel{reading.channel.group, reading.channel.subgroup, reading.channel.name,
                                        reading.channel.unit, sumOfChanges(before->counters, reading.counters), {}};
        for (qsizetype i = 0; i < reading.states.size(); ++i)
            channel.states.append({reading.states[i].name, reading.states[i].residency - before->states[i].residency});
        channels.append(channel);
    }
    if (!anyPaired)
        return std::nullopt;
    return channels;
}

} // namespace

PerformanceChannels::PerformanceChannels(Platform::PerformanceReports& reports)
    : m_reports(reports)
{
}

std::unique_ptr<PerformanceChannels> PerformanceChannels::create(Platform::PerformanceReports& reports)
{
    if (!reports.isAvailable()) {
        Base::Log::sensors().notice("No energy or frequency counters in sysfs on this computer; energy figures unavailable");
        return nullptr;
    }
    return std::unique_ptr<PerformanceChannels>(new PerformanceChannels(reports));
}

std::optional<PerformanceChannels::Subscription> PerformanceChannels::subscribe(const QList<Group>& groups) const
{
    QList<Reports::Channel> channels;
    for (const Group& group : groups) {
        for (const Reports::Channel& channel : m_reports.channels(group.group, group.subgroup)) {
            if (!channels.contains(channel))
                channels.append(channel);
        }
    }
    if (channels.isEmpty())
        return std::nullopt;
    return Subscription(m_reports, std::move(channels));
}

PerformanceChannels::Subscription::Subscription(Platform::PerformanceReports& reports, QList<Reports::Channel> channels)
    : m_reports(&reports)
    , m_channels(std::move(channels))
{
}

std::optional<QList<PerformanceChannels::Channel>> PerformanceChannels::Subscription::delta()
{
    std::optional<QList<Reports::Reading>> sample = m_reports->sample(m_channels);
    if (!sample)
        return std::nullopt;
    if (!m_previous) {
        m_previous = std::move(sample);
        return std::nullopt;
    }
    std::optional<QList<Channel>> channels = deltaBetween(*m_previous, *sample);
    m_previous = std::move(sample);
    return channels;
}

} // namespace Core
