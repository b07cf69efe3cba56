#include "Platform/Audio/PulseAudioOutputDevices.h"

#include "Platform/Audio/AudioOutputWatchers.h"
#include "Platform/Audio/PulseAudioConnection.h"
#include "Platform/Audio/PulseFunctions.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

namespace Platform::Linux {

namespace {

const PulseFunctions& pulse()
{
    return PulseFunctions::get();
}

quint32 sinkIndexOf(quint32 device)
{
    return device - 1;
}

float unitLevel(const pa_cvolume& volume)
{
    return std::clamp(float(pulse().cvolumeMax(&volume)) / float(PA_VOLUME_NORM), 0.0f, 1.0f);
}

} // namespace

struct PulseAudioOutputDevices::Cache {
    struct Sink {
        QString name;
        QString description;
        pa_cvolume volume{};
        bool muted = false;
    };
    struct Source {
        QString name;
        QString description;
        bool muted = false;
    };

    // What the server has told us, written on libpulse's thread.
    std::mutex mutex;
    bool known = false;
    QString defaultSinkName;
    QHash<quint32, Sink> sinks;
    QString defaultSourceName;
    // The inputs, less the monitors of outputs.
    QHash<quint32, Source> sources;
    std::optional<PulseAudioConnection::ListenerHandle> listener;
    // Told after each change the server's word made.
    AudioOutputWatchers watchers;

    void forget()
    {
        {
            const std::lock_guard lock(mutex);
            known = false;
            defaultSinkName.clear();
            sinks.clear();
            defaultSourceName.clear();
            sources.clear();
        }
        watchers.tellSoon();
    }
};

namespace {

using Cache = PulseAudioOutputDevices::Cache;

void receiveCachedSink(pa_context*, const pa_sink_info* info, int endOfList, void* data)
{
    if (endOfList != 0 || !info)
        return;
    auto* cache = static_cast<Cache*>(data);
    {
        const std::lock_guard lock(cache->mutex);
        cache->sinks.insert(info->index, {QString::fromUtf8(info->name), QString::fromUtf8(info->description),
                                          info->volume, info->mute != 0});
    }
    cache->watchers.tellSoon();
}

void receiveCachedSource(pa_context*, const pa_source_info* info, int endOfList, void* data)
{
    if (endOfList != 0 || !info)
        return;
    auto* cache = static_cast<Cache*>(data);
    {
        const std::lock_guard lock(cache->mutex);
        if (info->monitor_of_sink != PA_INVALID_INDEX)
            cache->sources.remove(info->index);
        else
            cache->sources.insert(info->index, {QString::fromUtf8(info->name), QString::fromUtf8(info->description),
                                                info->mute != 0});
    }
    cache->watchers.tellSoon();
}

void receiveCachedServer(pa_context*, const pa_server_info* info, void* data)
{
    auto* cache = static_cast<Cache*>(data);
    {
        const std::lock_guard lock(cache->mutex);
        cache->defaultSinkName =
            info && info->default_sink_name ? QString::fromUtf8(info->default_sink_name) : QString();
        cache->defaultSourceName =
            info && info->default_source_name ? QString::fromUtf8(info->default_source_name) : QString();
        // Replies come in the order asked: the sink list is complete by now.
        cache->known = true;
    }
    cache->watchers.tellSoon();
}

void askCachedSinks(pa_context* context, Cache* cache)
{
    if (pa_operation* operation = pulse().contextGetSinkInfoList(context, receiveCachedSink, cache))
        pulse().operationUnref(operation);
}

void askCachedSources(pa_context* context, Cache* cache)
{
    if (pa_operation* operation = pulse().contextGetSourceInfoList(context, receiveCachedSource, cache))
        pulse().operationUnref(operation);
}

void askCachedServer(pa_context* context, Cache* cache)
{
    if (pa_operation* operation = pulse().contextGetServerInfo(context, receiveCachedServer, cache))
        pulse().operationUnref(operation);
}

void followCachedEvent(pa_context* context, Cache* cache, pa_subscription_event_type_t type, uint32_t index)
{
    const int facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
        askCachedServer(context, cache);
    } else if (facility == PA_SUBSCRIPTION_EVENT_SINK) {
        if ((type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_REMOVE) {
            const std::lock_guard lock(cache->mutex);
            cache->sinks.remove(index);
            cache->watchers.tellSoon();
        } else if (pa_operation* operation = pulse().contextGetSinkInfoByIndex(context, index, receiveCachedSink, cache)) {
            pulse().operationUnref(operation);
        }
    } else if (facility == PA_SUBSCRIPTION_EVENT_SOURCE) {
        if ((type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_REMOVE) {
            const std::lock_guard lock(cache->mutex);
            cache->sources.remove(index);
            cache->watchers.tellSoon();
        } else if (pa_operation* operation =
                       pulse().contextGetSourceInfoByIndex(context, index, receiveCachedSource, cache)) {
            pulse().operationUnref(operation);
        }
    }
}

// Moves every stream not yet on the sink to it, as desktops do when the
// default output changes. Owns `data`, the target index, until the list ends.
void moveSinkInput(pa_context* context, const pa_sink_input_info* info, int endOfList, void* data)
{
    auto* target = static_cast<quint32*>(data);
    if (endOfList != 0) {
        delete target;
        return;
    }
    if (!info || info->sink == *target)
        return;
    if (pa_operation* operation = pulse().contextMoveSinkInputByIndex(context, info->index, *target, nullptr, nullptr))
        pulse().operationUnref(operation);
}

} // namespace

PulseAudioOutputDevices::PulseAudioOutputDevices()
    : PulseAudioOutputDevices(std::make_shared<PulseAudioConnection>())
{
}

PulseAudioOutputDevices::PulseAudioOutputDevices(std::shared_ptr<PulseAudioConnection> connection)
    : m_connection(std::move(connection))
    , m_cache(std::make_unique<Cache>())
{
}

void PulseAudioOutputDevices::prepare()
{
    std::call_once(m_started, [this] { start(); });
}

void PulseAudioOutputDevices::start()
{
    if (!m_connection->start())
        return;
    Cache* cache = m_cache.get();
    m_cache->listener = m_connection->addListener({
        .ready =
            [cache](pa_context* context) {
                askCachedSinks(context, cache);
                askCachedSources(context, cache);
                askCachedServer(context, cache);
            },
        .event = [cache](pa_context* context, pa_subscription_event_type_t type,
                         uint32_t index) { followCachedEvent(context, cache, type, index); },
        .lost = [cache] { cache->forget(); },
    });
}

PulseAudioOutputDevices::~PulseAudioOutputDevices()
{
    // Replies already asked for point at the cache: with a connection of its
    // own, its thread ends first; a shared one is stopped by its owner.
    if (m_connection.use_count() == 1)
        m_connection->stop();
    else if (m_cache->listener)
        m_connection->removeListener(*m_cache->listener);
}

std::optional<quint32> PulseAudioOutputDevices::defaultOutputDevice()
{
    prepare();
    const std::lock_guard lock(m_cache->mutex);
    if (!m_cache->known)
        return std::nullopt;
    for (auto it = m_cache->sinks.cbegin(); it != m_cache->sinks.cend(); ++it) {
        if (it->name == m_cache->defaultSinkName)
            return it.key() + 1;
    }
    return 0;
}

QList<AudioOutputDevice> PulseAudioOutputDevices::current()
{
    prepare();
    const std::lock_guard lock(m_cache->mutex);
    QList<AudioOutputDevice> devices;
    for (auto it = m_cache->sinks.cbegin(); it != m_cache->sinks.cend(); ++it) {
        if (!it->name.startsWith(QLatin1String(mixerDevicePrefix)))
            devices.append({it.key() + 1, it->description, it->name});
    }
    std::sort(devices.begin(), devices.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return devices;
}

bool PulseAudioOutputDevices::isVolumeSettable(quint32 device)
{
    prepare();
    const std::lock_guard lock(m_cache->mutex);
    const auto sink = m_cache->sinks.constFind(sinkIndexOf(device));
    return sink != m_cache->sinks.cend() && pulse().cvolumeValid(&sink->volume) && sink->volume.channels > 0;
}

std::optional<float> PulseAudioOutputDevices::volume(quint32 device)
{
    prepare();
    const std::lock_guard lock(m_cache->mutex);
    const auto sink = m_cache->sinks.constFind(sinkIndexOf(device));
    if (sink == m_cache->sinks.cend() || !pulse().cvolumeValid(&sink->volume))
        return std::nullopt;
    return unitLevel(sink->volume);
}

bool PulseAudioOutputDevices::setVolume(float level, quint32 device)
{
    prepare();
    const float clamped = std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
    pa_cvolume volume{};
    {
        const std::lock_guard lock(m_cache->mutex);
        const auto sink = m_cache->sinks.constFind(sinkIndexOf(device));
        if (sink == m_cache->sinks.cend() || !pulse().cvolumeValid(&sink->volume))
            return false;
        volume = sink->volume;
    }
    // Scaling keeps the balance between channels.
    pulse().cvolumeScale(&volume, pa_volume_t(std::lround(clamped * PA_VOLUME_NORM)));

    pa_operation* operation = nullptr;
    {
        const PulseAudioConnection::Lock lock(*m_connection);
        if (pa_context* context = m_connection->readyContext())
            operation = pulse().contextSetSinkVolumeByIndex(context, sinkIndexOf(device), &volume, nullptr, nullptr);
        if (operation)
            pulse().operationUnref(operation);
    }
    if (!operation)
        return false;

    // The server's own change event confirms it shortly; read back what was asked meanwhile.
    const std::lock_guard lock(m_cache->mutex);
    if (const auto sink = m_cache->sinks.find(sinkIndexOf(device)); sink != m_cache->sinks.end())
        sink->volume = volume;
    return true;
}

bool PulseAudioOutputDevices::setDefaultOutputDevice(quint32 device)
{
    prepare();
    QByteArray name;
    {
        const std::lock_guard lock(m_cache->mutex);
        const auto sink = m_cache->sinks.constFind(sinkIndexOf(device));
        if (sink == m_cache->sinks.cend())
            return false;
        name = sink->name.toUtf8();
    }
    pa_operation* operation = nullptr;
    {
        const PulseAudioConnection::Lock lock(*m_connection);
        pa_context* context = m_connection->readyContext();
        operation = context ? pulse().contextSetDefaultSink(context, name.constData(), nullptr, nullptr) : nullptr;
        if (operation) {
            pulse().operationUnref(operation);
            auto* target = new quint32(sinkIndexOf(device));
            if (pa_operation* listing = pulse().contextGetSinkInputInfoList(context, moveSinkInput, target))
                pulse().operationUnref(listing);
            else
                delete target;
        }
    }
    if (!operation)
        return false;

    // The server's own change event confirms it shortly; answer with the choice meanwhile.
    const std::lock_guard lock(m_cache->mutex);
    m_cache->defaultSinkName = QString::fromUtf8(name);
    return true;
}

std::optional<bool> PulseAudioOutputDevices::isMuted(quint32 device)
{
    prepare();
    const std::lock_guard lock(m_cache->mutex);
    const auto sink = m_cache->sinks.constFind(sinkIndexOf(device));
    if (sink == m_cache->sinks.cend())
        return std::nullopt;
    return sink->muted;
}

bool PulseAudioOutputDevices::setMuted(quint32 device, bool muted)
{
    prepare();
    {
        const std::lock_guard lock(m_cache->mutex);
        if (!m_cache->sinks.contains(sinkIndexOf(device)))
            return false;
    }
    pa_operation* operation = nullptr;
    {
        const PulseAudioConnection::Lock lock(*m_connection);
        if (pa_context* context = m_connection->readyContext())
            operation = pulse().contextSetSinkMuteByIndex(context, sinkIndexOf(device), muted ? 1 : 0, nullptr, nullptr);
        if (operation)
            pulse().operationUnref(operation);
    }
    if (!operation)
        return false;
    const std::lock_guard lock(m_cache->mutex);
    if (const auto sink = m_cache->sinks.find(sinkIndexOf(device)); sink != m_cache->sinks.end())
        sink->muted = muted;
    return true;
}

std::optional<AudioOutputDevices::Input> PulseAudioOutputDevices::defaultInput()
{
    prepare();
    const std::lock_guard lock(m_cache->mutex);
    if (!m_cache->known || m_cache->defaultSourceName.isEmpty())
        return std::nullopt;
    for (const Cache::Source& source : std::as_const(m_cache->sources)) {
        if (source.name == m_cache->defaultSourceName)
            return Input{source.name, source.description, source.muted};
    }
    return std::nullopt;
}

std::unique_ptr<AudioOutputWatch> PulseAudioOutputDevices::watch(std::function<void()> changed)
{
    prepare();
    return m_cache->watchers.add(std::move(changed));
}

bool PulseAudioOutputDevices::setInputMuted(const QString& uid, bool muted)
{
    prepare();
    const QByteArray name = uid.toUtf8();
    pa_operation* operation = nullptr;
    {
        const PulseAudioConnection::Lock lock(*m_connection);
        if (pa_context* context = m_connection->readyContext())
            operation = pulse().contextSetSourceMuteByName(context, name.constData(), muted ? 1 : 0, nullptr, nullptr);
        if (operation)
            pulse().operationUnref(operation);
    }
    if (!operation)
        return false;
    const std::lock_guard lock(m_cache->mutex);
    for (Cache::Source& source : m_cache->sources)
        if (source.name == uid)
            source.muted = muted;
    return true;
}

} // namespace Platform::Linux
