#include "Platform/Audio/PulseAudioSoundServer.h"

#include "Platform/Audio/AudioOutputDevices.h"
#include "Platform/Audio/PulseFunctions.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace Platform::Linux {

namespace {

const PulseFunctions& soundLibrary()
{
    return PulseFunctions::get();
}

// The replies to requests made together, waited for at most a second. On a
// timeout the requests still out are cancelled under libpulse's lock, so no
// callback touches what the waiter owns afterwards.
class PendingReplies {
public:
    explicit PendingReplies(PulseAudioConnection& connection)
        : m_connection(connection)
    {
    }

    // Under libpulse's lock.
    void expect(pa_operation* operation)
    {
        const std::lock_guard lock(m_mutex);
        if (!operation) {
            m_failed = true;
            return;
        }
        m_operations.push_back(operation);
        ++m_outstanding;
    }
    // From a callback, under libpulse's lock.
    void answer(bool success)
    {
        const std::lock_guard lock(m_mutex);
        --m_outstanding;
        m_failed = m_failed || !success;
        m_answered.notify_all();
    }
    bool wait()
    {
        std::unique_lock lock(m_mutex);
        const bool answered = m_answered.wait_for(lock, std::chrono::seconds(1), [this] { return m_outstanding <= 0; });
        lock.unlock();
        const PulseAudioConnection::Lock loopLock(m_connection);
        for (pa_operation* operation : m_operations) {
            if (!answered)
                soundLibrary().operationCancel(operation);
            soundLibrary().operationUnref(operation);
        }
        m_operations.clear();
        return answered && !m_failed;
    }

private:
    PulseAudioConnection& m_connection;
    std::mutex m_mutex;
    std::condition_variable m_answered;
    std::vector<pa_operation*> m_operations;
    int m_outstanding = 0;
    bool m_failed = false;
};

struct SnapshotReply {
    PendingReplies& pending;
    SoundSnapshot snapshot;
};

QString propertyOf(pa_proplist* properties, const char* key)
{
    const char* value = properties ? soundLibrary().proplistGets(properties, key) : nullptr;
    return value ? QString::fromUtf8(value) : QString();
}

QList<quint32> channelVolumesOf(const pa_cvolume& volume)
{
    QList<quint32> channels;
    for (int channel = 0; channel < volume.channels && channel < int(PA_CHANNELS_MAX); ++channel)
        channels.append(volume.values[channel]);
    return channels;
}

QString portKindOf(const char* name, int type)
{
    switch (type) {
    case PA_DEVICE_PORT_TYPE_HEADPHONES: return QStringLiteral("headphones");
    case PA_DEVICE_PORT_TYPE_HEADSET: return QStringLiteral("headset");
    case PA_DEVICE_PORT_TYPE_SPEAKER: return QStringLiteral("speaker");
    case PA_DEVICE_PORT_TYPE_HDMI: return QStringLiteral("hdmi");
    case PA_DEVICE_PORT_TYPE_NETWORK: return QStringLiteral("network");
    default: break;
    }
    // Older servers give no kind: the port's name says it.
    const QString lowered = QString::fromUtf8(name ? name : "").toLower();
    for (const char* kind : {"headphones", "headset", "speaker", "hdmi", "displayport"})
        if (lowered.contains(QLatin1String(kind)))
            return QString::fromLatin1(kind);
    return {};
}

template <typename Info> SoundDevice deviceOf(const Info& info)
{
    SoundDevice device;
    device.id = info.index + 1;
    device.uid = QString::fromUtf8(info.name);
    device.name = QString::fromUtf8(info.description ? info.description : info.name);
    if (soundLibrary().cvolumeValid(&info.volume) && info.volume.channels > 0) {
        device.channelVolumes = channelVolumesOf(info.volume);
        device.level = std::clamp(float(soundLibrary().cvolumeMax(&info.volume)) / float(PA_VOLUME_NORM), 0.0f, 1.0f);
    }
    device.isMuted = info.mute != 0;
    if (info.sample_spec.rate > 0)
        device.sampleRate = double(info.sample_spec.rate);
    device.channelCount = info.channel_map.channels;
    device.bus = propertyOf(info.proplist, "device.bus");
    device.api = propertyOf(info.proplist, "device.api");
    if (info.active_port) {
        device.activePortName = QString::fromUtf8(info.active_port->name);
        device.activePortKind = portKindOf(info.active_port->name, info.active_port->type);
    }
    return device;
}

void receiveSnapshotSink(pa_context*, const pa_sink_info* info, int endOfList, void* data)
{
    auto* reply = static_cast<SnapshotReply*>(data);
    if (endOfList != 0)
        return reply->pending.answer(endOfList > 0);
    if (info && !QString::fromUtf8(info->name).startsWith(QLatin1String(AudioOutputDevices::mixerDevicePrefix)))
        reply->snapshot.outputs.append(deviceOf(*info));
}

void receiveSnapshotSource(pa_context*, const pa_source_info* info, int endOfList, void* data)
{
    auto* reply = static_cast<SnapshotReply*>(data);
    if (endOfList != 0)
        return reply->pending.answer(endOfList > 0);
    // An output's monitor is no microphone.
    if (info && info->monitor_of_sink == PA_INVALID_INDEX) {
        SoundDevice input = deviceOf(*info);
        input.isRunning = info->state == PA_SOURCE_RUNNING;
        reply->snapshot.inputs.append(input);
    }
}

std::optional<qint32> processIdOf(const QString& text)
{
    bool isNumber = false;
    const qlonglong pid = text.toLongLong(&isNumber);
    // The kernel's largest pid is 2^22.
    if (!isNumber || pid < 1 || pid > (1 << 22))
        return std::nullopt;
    return qint32(pid);
}

void receiveSnapshotStream(pa_context*, const pa_sink_input_info* info, int endOfList, void* data)
{
    auto* reply = static_cast<SnapshotReply*>(data);
    if (endOfList != 0)
        return reply->pending.answer(endOfList > 0);
    if (!info)
        return;
    SoundStream stream;
    stream.index = info->index;
    stream.device = info->sink + 1;
    stream.pid = processIdOf(propertyOf(info->proplist, PA_PROP_APPLICATION_PROCESS_ID));
    stream.applicationId = propertyOf(info->proplist, PA_PROP_APPLICATION_ID);
    stream.applicationName = propertyOf(info->proplist, PA_PROP_APPLICATION_NAME);
    stream.binary = propertyOf(info->proplist, PA_PROP_APPLICATION_PROCESS_BINARY);
    stream.iconName = propertyOf(info->proplist, PA_PROP_APPLICATION_ICON_NAME);
    stream.role = propertyOf(info->proplist, PA_PROP_MEDIA_ROLE);
    stream.isPlaying = info->corked == 0;
    if (info->has_volume)
        stream.channelVolumes = channelVolumesOf(info->volume);
    reply->snapshot.streams.append(stream);
}

void receiveSnapshotServer(pa_context*, const pa_server_info* info, void* data)
{
    auto* reply = static_cast<SnapshotReply*>(data);
    if (info) {
        reply->snapshot.defaultOutputUid = QString::fromUtf8(info->default_sink_name ? info->default_sink_name : "");
        reply->snapshot.defaultInputUid = QString::fromUtf8(info->default_source_name ? info->default_source_name : "");
        reply->snapshot.serverVersion = QString::fromUtf8(info->server_version ? info->server_version : "");
    }
    reply->pending.answer(info != nullptr);
}

// The channels with the loudest at `level` (1 the server's 100 %): scaling
// keeps the balance between them.
pa_cvolume scaledVolume(const QList<quint32>& channels, float level)
{
    pa_cvolume volume{};
    volume.channels = quint8(std::min<qsizetype>(channels.size(), PA_CHANNELS_MAX));
    for (int channel = 0; channel < volume.channels; ++channel)
        volume.values[channel] = std::min<quint32>(channels[channel], PA_VOLUME_MAX);
    soundLibrary().cvolumeScale(&volume, pa_volume_t(std::lround(double(level) * PA_VOLUME_NORM)));
    return volume;
}

void receiveSuccess(pa_context*, int success, void* data)
{
    static_cast<PendingReplies*>(data)->answer(success != 0);
}

struct AlertReply {
    PendingReplies& pending;
    std::optional<pa_ext_stream_restore_info> entry;
    QByteArray device;
};

void receiveRestoreEntry(pa_context*, const pa_ext_stream_restore_info* info, int endOfList, void* data)
{
    auto* reply = static_cast<AlertReply*>(data);
    if (endOfList != 0)
        return reply->pending.answer(endOfList > 0);
    if (!info || qstrcmp(info->name, PulseAudioSoundServer::alertSoundEntry) != 0)
        return;
    reply->entry = *info;
    reply->device = info->device ? QByteArray(info->device) : QByteArray();
    reply->entry->name = nullptr;
    reply->entry->device = nullptr;
}

// Makes the requests `issue` names under libpulse's lock and waits for their
// answers; false when there is no server, one request could not be made, or
// the answers did not all come, successful, within the second.
template <typename Issue> bool roundTrip(PulseAudioConnection& connection, PendingReplies& pending, Issue issue)
{
    if (!connection.start() || connection.isOnLoopThread())
        return false;
    {
        const PulseAudioConnection::Lock lock(connection);
        pa_context* context = connection.readyContext();
        if (!context)
            return false;
        issue(context);
    }
    return pending.wait();
}

std::optional<AlertReply> readAlertEntry(PulseAudioConnection& connection, PendingReplies& pending)
{
    AlertReply reply{pending, std::nullopt, {}};
    if (!roundTrip(connection, pending, [&](pa_context* context) {
            pending.expect(soundLibrary().extStreamRestoreRead(context, receiveRestoreEntry, &reply));
        }))
        return std::nullopt;
    return reply;
}

} // namespace

PulseAudioSoundServer::PulseAudioSoundServer(std::shared_ptr<PulseAudioConnection> connection)
    : m_connection(std::move(connection))
{
}

PulseAudioSoundServer::~PulseAudioSoundServer()
{
    if (m_listener)
        m_connection->removeListener(*m_listener);
}

std::optional<SoundSnapshot> PulseAudioSoundServer::read()
{
    PendingReplies pending(*m_connection);
    SnapshotReply reply{pending, {}};
    const bool answered = roundTrip(*m_connection, pending, [&](pa_context* context) {
        pending.expect(soundLibrary().contextGetServerInfo(context, receiveSnapshotServer, &reply));
        pending.expect(soundLibrary().contextGetSinkInfoList(context, receiveSnapshotSink, &reply));
        pending.expect(soundLibrary().contextGetSourceInfoList(context, receiveSnapshotSource, &reply));
        pending.expect(soundLibrary().contextGetSinkInputInfoList(context, receiveSnapshotStream, &reply));
    });
    if (!answered)
        return std::nullopt;
    const auto byName = [](const SoundDevice& a, const SoundDevice& b) {
        return QString::localeAwareCompare(a.name.toLower(), b.name.toLower()) < 0;
    };
    std::stable_sort(reply.snapshot.outputs.begin(), reply.snapshot.outputs.end(), byName);
    std::stable_sort(reply.snapshot.inputs.begin(), reply.snapshot.inputs.end(), byName);
    return reply.snapshot;
}

bool PulseAudioSoundServer::isConnected()
{
    return m_connection->start() && m_connection->isReady();
}

bool PulseAudioSoundServer::watch()
{
    if (!m_connection->start())
        return false;
    if (!m_listener) {
        m_listener = m_connection->addListener({
            .ready = [this](pa_context*) { heardEvent(); },
            .event = [this](pa_context*, pa_subscription_event_type_t, uint32_t) { heardEvent(); },
            .lost = [this] { heardEvent(); },
        });
    }
    m_watching = true;
    return true;
}

void PulseAudioSoundServer::heardEvent()
{
    // On libpulse's thread: one signal a frame, however many events came.
    if (!m_watching || m_signalDue.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            QTimer::singleShot(16, this, [this] {
                m_signalDue = false;
                emit changed();
            });
        },
        Qt::QueuedConnection);
}

bool PulseAudioSoundServer::setDefaultDevice(SoundDeviceKind kind, const QString& uid)
{
    PendingReplies pending(*m_connection);
    const QByteArray name = uid.toUtf8();
    return roundTrip(*m_connection, pending, [&](pa_context* context) {
        pending.expect(kind == SoundDeviceKind::output
                           ? soundLibrary().contextSetDefaultSink(context, name.constData(), receiveSuccess, &pending)
                           : soundLibrary().contextSetDefaultSource(context, name.constData(), receiveSuccess, &pending));
    });
}

bool PulseAudioSoundServer::setDeviceLevel(SoundDeviceKind kind, const SoundDevice& device, float level)
{
    if (device.channelVolumes.isEmpty() || device.id == 0)
        return false;
    pa_cvolume volume = scaledVolume(device.channelVolumes, std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f));
    PendingReplies pending(*m_connection);
    const QByteArray name = device.uid.toUtf8();
    return roundTrip(*m_connection, pending, [&](pa_context* context) {
        pending.expect(kind == SoundDeviceKind::output
                           ? soundLibrary().contextSetSinkVolumeByIndex(context, device.id - 1, &volume, receiveSuccess,
                                                                        &pending)
                           : soundLibrary().contextSetSourceVolumeByName(context, name.constData(), &volume,
                                                                         receiveSuccess, &pending));
    });
}

bool PulseAudioSoundServer::setDeviceMuted(SoundDeviceKind kind, const QString& uid, bool muted)
{
    if (kind != SoundDeviceKind::input)
        return false;
    PendingReplies pending(*m_connection);
    const QByteArray name = uid.toUtf8();
    return roundTrip(*m_connection, pending, [&](pa_context* context) {
        pending.expect(
            soundLibrary().contextSetSourceMuteByName(context, name.constData(), muted ? 1 : 0, receiveSuccess, &pending));
    });
}

std::optional<QList<quint32>> PulseAudioSoundServer::setStreamLevel(const SoundStream& stream, float level)
{
    if (stream.channelVolumes.isEmpty() || std::isnan(level))
        return std::nullopt;
    pa_cvolume volume = scaledVolume(stream.channelVolumes, std::clamp(level, 0.0f, float(PA_VOLUME_MAX) / PA_VOLUME_NORM));
    PendingReplies pending(*m_connection);
    if (!roundTrip(*m_connection, pending, [&](pa_context* context) {
            pending.expect(
                soundLibrary().contextSetSinkInputVolume(context, stream.index, &volume, receiveSuccess, &pending));
        }))
        return std::nullopt;
    return channelVolumesOf(volume);
}

bool PulseAudioSoundServer::moveStream(quint32 stream, const QString& outputUid)
{
    PendingReplies pending(*m_connection);
    const QByteArray name = outputUid.toUtf8();
    return roundTrip(*m_connection, pending, [&](pa_context* context) {
        pending.expect(
            soundLibrary().contextMoveSinkInputByName(context, stream, name.constData(), receiveSuccess, &pending));
    });
}

std::optional<QString> PulseAudioSoundServer::alertSoundDevice()
{
    PendingReplies pending(*m_connection);
    const std::optional<AlertReply> reply = readAlertEntry(*m_connection, pending);
    if (!reply || !reply->entry || reply->device.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(reply->device);
}

bool PulseAudioSoundServer::setAlertSoundDevice(const QString& outputUid)
{
    pa_ext_stream_restore_info entry{};
    {
        PendingReplies pending(*m_connection);
        // A server that keeps no entries cannot keep this one either.
        const std::optional<AlertReply> reply = readAlertEntry(*m_connection, pending);
        if (!reply)
            return false;
        if (reply->entry) {
            entry = *reply->entry;
        } else {
            entry.channel_map.channels = 1;
            entry.channel_map.map[0] = PA_CHANNEL_POSITION_MONO;
        }
    }
    const QByteArray device = outputUid.toUtf8();
    entry.name = alertSoundEntry;
    entry.device = device.constData();
    PendingReplies pending(*m_connection);
    if (!roundTrip(*m_connection, pending, [&](pa_context* context) {
            pending.expect(
                soundLibrary().extStreamRestoreWrite(context, PA_UPDATE_REPLACE, &entry, 1, 1, receiveSuccess, &pending));
        }))
        return false;
    return alertSoundDevice() == outputUid;
}

} // namespace Platform::Linux
