#include "Platform/Audio/Fake/FakeSoundServer.h"

#include <algorithm>
#include <cmath>

#include <algorithm>

namespace Platform::Fake {

namespace {

QString kindName(SoundDeviceKind kind)
{
    return kind == SoundDeviceKind::output ? QStringLiteral("output") : QStringLiteral("input");
}

SoundDevice* deviceIn(QList<SoundDevice>& devices, const QString& uid)
{
    const auto found = std::find_if(devices.begin(), devices.end(), [&](const SoundDevice& d) { return d.uid == uid; });
    return found == devices.end() ? nullptr : &*found;
}

} // namespace

std::optional<SoundSnapshot> FakeSoundServer::read()
{
    const std::lock_guard lock(m_mutex);
    ++m_reads;
    return state;
}

int FakeSoundServer::reads() const
{
    const std::lock_guard lock(m_mutex);
    return m_reads;
}

bool FakeSoundServer::isConnected()
{
    const std::lock_guard lock(m_mutex);
    return state.has_value();
}

bool FakeSoundServer::watch()
{
    return !refusesWatching;
}

void FakeSoundServer::change(const SoundSnapshot& snapshot)
{
    {
        const std::lock_guard lock(m_mutex);
        state = snapshot;
    }
    emit changed();
}

SoundSnapshot FakeSoundServer::snapshot() const
{
    const std::lock_guard lock(m_mutex);
    return state.value_or(SoundSnapshot{});
}

QStringList FakeSoundServer::writes() const
{
    const std::lock_guard lock(m_mutex);
    return m_writes;
}

bool FakeSoundServer::record(const QString& write)
{
    m_writes.append(write);
    return !refusesWrites && state.has_value();
}

bool FakeSoundServer::setDefaultDevice(SoundDeviceKind kind, const QString& uid)
{
    const std::lock_guard lock(m_mutex);
    if (!record(QStringLiteral("default %1 %2").arg(kindName(kind), uid)))
        return false;
    (kind == SoundDeviceKind::output ? state->defaultOutputUid : state->defaultInputUid) = uid;
    return true;
}

bool FakeSoundServer::setDeviceLevel(SoundDeviceKind kind, const SoundDevice& device, float level)
{
    const std::lock_guard lock(m_mutex);
    if (!record(QStringLiteral("level %1 %2 %3").arg(kindName(kind), device.uid).arg(double(level), 0, 'f', 2)))
        return false;
    SoundDevice* stored =
        deviceIn(kind == SoundDeviceKind::output ? state->outputs : state->inputs, device.uid);
    if (!stored)
        return false;
    stored->level = std::clamp(level, 0.0f, 1.0f);
    return true;
}

bool FakeSoundServer::setDeviceMuted(SoundDeviceKind kind, const QString& uid, bool muted)
{
    const std::lock_guard lock(m_mutex);
    if (!record(QStringLiteral("mute %1 %2 %3").arg(kindName(kind), uid, muted ? QStringLiteral("on") : QStringLiteral("off"))))
        return false;
    SoundDevice* stored = deviceIn(kind == SoundDeviceKind::output ? state->outputs : state->inputs, uid);
    if (!stored || !stored->isMuted)
        return false;
    stored->isMuted = muted;
    return true;
}

std::optional<QList<quint32>> FakeSoundServer::setStreamLevel(const SoundStream& stream, float level)
{
    const std::lock_guard lock(m_mutex);
    if (!record(QStringLiteral("stream %1 level %2").arg(stream.index).arg(double(level), 0, 'f', 2)))
        return std::nullopt;
    for (SoundStream& each : state->streams) {
        if (each.index != stream.index || each.channelVolumes.isEmpty())
            continue;
        // Scaled so that the loudest channel is at the level, as the server does.
        const double loudest = double(*std::max_element(each.channelVolumes.cbegin(), each.channelVolumes.cend()));
        const double target = std::max(0.0, double(level)) * 0x10000;
        for (quint32& value : each.channelVolumes)
            value = quint32(std::lround(loudest > 0 ? double(value) * target / loudest : target));
        return each.channelVolumes;
    }
    return std::nullopt;
}

bool FakeSoundServer::moveStream(quint32 stream, const QString& outputUid)
{
    const std::lock_guard lock(m_mutex);
    if (!record(QStringLiteral("move %1 %2").arg(stream).arg(outputUid)))
        return false;
    const SoundDevice* target = deviceIn(state->outputs, outputUid);
    for (SoundStream& each : state->streams) {
        if (each.index == stream && target) {
            each.device = target->id;
            return true;
        }
    }
    return false;
}

std::optional<QString> FakeSoundServer::alertSoundDevice()
{
    const std::lock_guard lock(m_mutex);
    return alertDevice;
}

bool FakeSoundServer::setAlertSoundDevice(const QString& outputUid)
{
    const std::lock_guard lock(m_mutex);
    if (!record(QStringLiteral("alerts %1").arg(outputUid)) || !keepsAlertDevice)
        return false;
    alertDevice = outputUid;
    return true;
}

} // namespace Platform::Fake
