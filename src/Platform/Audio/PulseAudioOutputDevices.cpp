#include "Platform/Audio/PulseAudioOutputDevices.h"

#include "Base/Log/Logger.h"
#include "Platform/System/LoadedLibrary.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>
#include <pulse/volume.h>

#include <QHash>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace Platform::Linux {

namespace {

const Base::Logger& pulseLog()
{
    static const Base::Logger logger(QStringLiteral("com.tessary.app"), QStringLiteral("audio"));
    return logger;
}

// libpulse, opened when the sound server is first asked: it and the codec
// libraries it pulls in stay unmapped in an app that never shows a volume.
struct PulseFunctions {
    LoadedLibrary::Function<&pa_context_connect> contextConnect;
    LoadedLibrary::Function<&pa_context_disconnect> contextDisconnect;
    LoadedLibrary::Function<&pa_context_errno> contextErrno;
    LoadedLibrary::Function<&pa_context_get_server_info> contextGetServerInfo;
    LoadedLibrary::Function<&pa_context_get_sink_info_by_index> contextGetSinkInfoByIndex;
    LoadedLibrary::Function<&pa_context_get_sink_info_list> contextGetSinkInfoList;
    LoadedLibrary::Function<&pa_context_get_sink_input_info_list> contextGetSinkInputInfoList;
    LoadedLibrary::Function<&pa_context_get_state> contextGetState;
    LoadedLibrary::Function<&pa_context_move_sink_input_by_index> contextMoveSinkInputByIndex;
    LoadedLibrary::Function<&pa_context_new> contextNew;
    LoadedLibrary::Function<&pa_context_set_default_sink> contextSetDefaultSink;
    LoadedLibrary::Function<&pa_context_set_sink_volume_by_index> contextSetSinkVolumeByIndex;
    LoadedLibrary::Function<&pa_context_set_state_callback> contextSetStateCallback;
    LoadedLibrary::Function<&pa_context_set_subscribe_callback> contextSetSubscribeCallback;
    LoadedLibrary::Function<&pa_context_subscribe> contextSubscribe;
    LoadedLibrary::Function<&pa_context_unref> contextUnref;
    LoadedLibrary::Function<&pa_cvolume_max> cvolumeMax;
    LoadedLibrary::Function<&pa_cvolume_scale> cvolumeScale;
    LoadedLibrary::Function<&pa_cvolume_valid> cvolumeValid;
    LoadedLibrary::Function<&pa_operation_unref> operationUnref;
    LoadedLibrary::Function<&pa_strerror> strerror;
    LoadedLibrary::Function<&pa_threaded_mainloop_free> threadedMainloopFree;
    LoadedLibrary::Function<&pa_threaded_mainloop_get_api> threadedMainloopGetApi;
    LoadedLibrary::Function<&pa_threaded_mainloop_lock> threadedMainloopLock;
    LoadedLibrary::Function<&pa_threaded_mainloop_new> threadedMainloopNew;
    LoadedLibrary::Function<&pa_threaded_mainloop_start> threadedMainloopStart;
    LoadedLibrary::Function<&pa_threaded_mainloop_stop> threadedMainloopStop;
    LoadedLibrary::Function<&pa_threaded_mainloop_unlock> threadedMainloopUnlock;
};

const PulseFunctions* loadedPulse()
{
    return LoadedLibrary::functions<PulseFunctions>(TESSARY_PULSE_SONAME, pulseLog());
}

// Only asked once the connection has started, which needs the library loaded.
const PulseFunctions& pulse()
{
    return *loadedPulse();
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

struct PulseAudioOutputDevices::Connection {
    struct Sink {
        QString name;
        QString description;
        pa_cvolume volume{};
    };

    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    bool wasReady = false;

    // What the server has told us, written on libpulse's thread.
    std::mutex mutex;
    bool known = false;
    QString defaultSinkName;
    QHash<quint32, Sink> sinks;

    void connect();
    void forget();
};

namespace {

using Connection = PulseAudioOutputDevices::Connection;

void receiveSink(pa_context*, const pa_sink_info* info, int endOfList, void* data)
{
    if (endOfList != 0 || !info)
        return;
    auto* connection = static_cast<Connection*>(data);
    const std::lock_guard lock(connection->mutex);
    connection->sinks.insert(info->index, {QString::fromUtf8(info->name), QString::fromUtf8(info->description),
                                           info->volume});
}

void receiveServer(pa_context*, const pa_server_info* info, void* data)
{
    auto* connection = static_cast<Connection*>(data);
    const std::lock_guard lock(connection->mutex);
    connection->defaultSinkName = info && info->default_sink_name ? QString::fromUtf8(info->default_sink_name)
                                                                  : QString();
    // Replies come in the order asked: the sink list is complete by now.
    connection->known = true;
}

void askSinks(pa_context* context, Connection* connection)
{
    if (pa_operation* operation = pulse().contextGetSinkInfoList(context, receiveSink, connection))
        pulse().operationUnref(operation);
}

void askServer(pa_context* context, Connection* connection)
{
    if (pa_operation* operation = pulse().contextGetServerInfo(context, receiveServer, connection))
        pulse().operationUnref(operation);
}

void receiveEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* data)
{
    auto* connection = static_cast<Connection*>(data);
    const int facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    if (facility == PA_SUBSCRIPTION_EVENT_SERVER) {
        askServer(context, connection);
    } else if (facility == PA_SUBSCRIPTION_EVENT_SINK) {
        if ((type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_REMOVE) {
            const std::lock_guard lock(connection->mutex);
            connection->sinks.remove(index);
        } else if (pa_operation* operation = pulse().contextGetSinkInfoByIndex(context, index, receiveSink, data)) {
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

void reconnectLater(Connection* connection);

void followState(pa_context* context, void* data)
{
    auto* connection = static_cast<Connection*>(data);
    switch (pulse().contextGetState(context)) {
    case PA_CONTEXT_READY: {
        connection->wasReady = true;
        pulse().contextSetSubscribeCallback(context, receiveEvent, connection);
        const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SERVER);
        if (pa_operation* operation = pulse().contextSubscribe(context, mask, nullptr, nullptr))
            pulse().operationUnref(operation);
        askSinks(context, connection);
        askServer(context, connection);
        break;
    }
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        pulseLog().notice("The sound server connection ended: {}",
                          Base::pub(QString::fromUtf8(pulse().strerror(pulse().contextErrno(context)))));
        connection->forget();
        // A server that was there and went (a restart) is waited for again;
        // one that never answered stays unavailable.
        if (connection->wasReady)
            reconnectLater(connection);
        break;
    default:
        break;
    }
}

void reconnectNow(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* data)
{
    api->time_free(event);
    static_cast<Connection*>(data)->connect();
}

void reconnectLater(Connection* connection)
{
    // Not from inside the old context's own callback: on the next turn of the loop.
    pa_mainloop_api* api = pulse().threadedMainloopGetApi(connection->loop);
    struct timeval soon {};
    api->time_new(api, &soon, reconnectNow, connection);
}

} // namespace

void PulseAudioOutputDevices::Connection::connect()
{
    if (context) {
        pulse().contextSetStateCallback(context, nullptr, nullptr);
        pulse().contextDisconnect(context);
        pulse().contextUnref(context);
    }
    context = pulse().contextNew(pulse().threadedMainloopGetApi(loop), "Tessary");
    if (!context)
        return;
    pulse().contextSetStateCallback(context, followState, this);
    // Wait for a server that is not up yet rather than fail; never start one.
    if (pulse().contextConnect(context, nullptr, pa_context_flags_t(PA_CONTEXT_NOAUTOSPAWN | PA_CONTEXT_NOFAIL), nullptr)
        < 0)
        pulseLog().notice("The sound server cannot be reached: {}",
                          Base::pub(QString::fromUtf8(pulse().strerror(pulse().contextErrno(context)))));
}

void PulseAudioOutputDevices::Connection::forget()
{
    const std::lock_guard lock(mutex);
    known = false;
    defaultSinkName.clear();
    sinks.clear();
}

PulseAudioOutputDevices::PulseAudioOutputDevices()
    : m_connection(std::make_unique<Connection>())
{
}

void PulseAudioOutputDevices::prepare()
{
    std::call_once(m_started, [this] { start(); });
}

void PulseAudioOutputDevices::start()
{
    if (!loadedPulse())
        return;
    m_connection->loop = pulse().threadedMainloopNew();
    if (!m_connection->loop)
        return;
    pulse().threadedMainloopLock(m_connection->loop);
    m_connection->connect();
    pulse().threadedMainloopUnlock(m_connection->loop);
    if (pulse().threadedMainloopStart(m_connection->loop) < 0)
        pulseLog().error("The sound server's thread did not start");
}

PulseAudioOutputDevices::~PulseAudioOutputDevices()
{
    if (!m_connection->loop)
        return;
    pulse().threadedMainloopStop(m_connection->loop);
    if (m_connection->context) {
        pulse().contextSetStateCallback(m_connection->context, nullptr, nullptr);
        pulse().contextDisconnect(m_connection->context);
        pulse().contextUnref(m_connection->context);
    }
    pulse().threadedMainloopFree(m_connection->loop);
}

std::optional<quint32> PulseAudioOutputDevices::defaultOutputDevice()
{
    prepare();
    const std::lock_guard lock(m_connection->mutex);
    if (!m_connection->known)
        return std::nullopt;
    for (auto it = m_connection->sinks.cbegin(); it != m_connection->sinks.cend(); ++it) {
        if (it->name == m_connection->defaultSinkName)
            return it.key() + 1;
    }
    return 0;
}

QList<AudioOutputDevice> PulseAudioOutputDevices::current()
{
    prepare();
    const std::lock_guard lock(m_connection->mutex);
    QList<AudioOutputDevice> devices;
    for (auto it = m_connection->sinks.cbegin(); it != m_connection->sinks.cend(); ++it) {
        if (!it->name.startsWith(QLatin1String(mixerDevicePrefix)))
            devices.append({it.key() + 1, it->description, it->name});
    }
    std::sort(devices.begin(), devices.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    return devices;
}

bool PulseAudioOutputDevices::isVolumeSettable(quint32 device)
{
    prepare();
    const std::lock_guard lock(m_connection->mutex);
    const auto sink = m_connection->sinks.constFind(sinkIndexOf(device));
    return sink != m_connection->sinks.cend() && pulse().cvolumeValid(&sink->volume) && sink->volume.channels > 0;
}

std::optional<float> PulseAudioOutputDevices::volume(quint32 device)
{
    prepare();
    const std::lock_guard lock(m_connection->mutex);
    const auto sink = m_connection->sinks.constFind(sinkIndexOf(device));
    if (sink == m_connection->sinks.cend() || !pulse().cvolumeValid(&sink->volume))
        return std::nullopt;
    return unitLevel(sink->volume);
}

bool PulseAudioOutputDevices::setVolume(float level, quint32 device)
{
    prepare();
    const float clamped = std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, 1.0f);
    pa_cvolume volume{};
    {
        const std::lock_guard lock(m_connection->mutex);
        const auto sink = m_connection->sinks.constFind(sinkIndexOf(device));
        if (sink == m_connection->sinks.cend() || !pulse().cvolumeValid(&sink->volume))
            return false;
        volume = sink->volume;
    }
    // Scaling keeps the balance between channels.
    pulse().cvolumeScale(&volume, pa_volume_t(std::lround(clamped * PA_VOLUME_NORM)));

    pulse().threadedMainloopLock(m_connection->loop);
    pa_operation* operation = m_connection->context ? pulse().contextSetSinkVolumeByIndex(
                                                          m_connection->context, sinkIndexOf(device), &volume, nullptr, nullptr)
                                                    : nullptr;
    if (operation)
        pulse().operationUnref(operation);
    pulse().threadedMainloopUnlock(m_connection->loop);
    if (!operation)
        return false;

    // The server's own change event confirms it shortly; read back what was asked meanwhile.
    const std::lock_guard lock(m_connection->mutex);
    if (const auto sink = m_connection->sinks.find(sinkIndexOf(device)); sink != m_connection->sinks.end())
        sink->volume = volume;
    return true;
}

bool PulseAudioOutputDevices::setDefaultOutputDevice(quint32 device)
{
    prepare();
    QByteArray name;
    {
        const std::lock_guard lock(m_connection->mutex);
        const auto sink = m_connection->sinks.constFind(sinkIndexOf(device));
        if (sink == m_connection->sinks.cend())
            return false;
        name = sink->name.toUtf8();
    }
    pulse().threadedMainloopLock(m_connection->loop);
    pa_operation* operation =
        m_connection->context ? pulse().contextSetDefaultSink(m_connection->context, name.constData(), nullptr, nullptr)
                              : nullptr;
    if (operation) {
        pulse().operationUnref(operation);
        auto* target = new quint32(sinkIndexOf(device));
        if (pa_operation* listing = pulse().contextGetSinkInputInfoList(m_connection->context, moveSinkInput, target))
            pulse().operationUnref(listing);
        else
            delete target;
    }
    pulse().threadedMainloopUnlock(m_connection->loop);
    if (!operation)
        return false;

    // The server's own change event confirms it shortly; answer with the choice meanwhile.
    const std::lock_guard lock(m_connection->mutex);
    m_connection->defaultSinkName = QString::fromUtf8(name);
    return true;
}

} // namespace Platform::Linux
