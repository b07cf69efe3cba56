#include "Platform/Audio/PulseAudioConnection.h"

#include "Base/Log/Logger.h"
#include "Platform/Audio/PulseFunctions.h"

#include <sys/time.h>

#include <algorithm>

namespace Platform::Linux {

namespace {

const PulseFunctions& pulseLibrary()
{
    return PulseFunctions::get();
}

QString pulseErrorText(pa_context* context)
{
    return QString::fromUtf8(pulseLibrary().strerror(pulseLibrary().contextErrno(context)));
}

void connectionStateChanged(pa_context* context, void* data)
{
    static_cast<PulseAudioConnection*>(data)->followState(context);
}

void connectionEvent(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* data)
{
    static_cast<PulseAudioConnection*>(data)->dispatch(context, type, index);
}

void reconnectTimerFired(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* data)
{
    api->time_free(event);
    static_cast<PulseAudioConnection*>(data)->connect();
}

} // namespace

PulseAudioConnection::Lock::Lock(const PulseAudioConnection& connection)
    : m_loop(connection.m_loop)
{
    if (m_loop)
        pulseLibrary().threadedMainloopLock(m_loop);
}

PulseAudioConnection::Lock::~Lock()
{
    if (m_loop)
        pulseLibrary().threadedMainloopUnlock(m_loop);
}

bool PulseAudioConnection::start()
{
    std::call_once(m_once, [this] { begin(); });
    return m_started;
}

void PulseAudioConnection::begin()
{
    if (!PulseFunctions::loaded())
        return;
    m_begun = std::chrono::steady_clock::now();
    m_loop = pulseLibrary().threadedMainloopNew();
    if (!m_loop)
        return;
    {
        const Lock lock(*this);
        connect();
    }
    if (pulseLibrary().threadedMainloopStart(m_loop) < 0) {
        PulseFunctions::log().error("The sound server's thread did not start");
        return;
    }
    m_started = true;
}

void PulseAudioConnection::stop()
{
    if (!m_loop || m_stopped)
        return;
    m_stopped = true;
    pulseLibrary().threadedMainloopStop(m_loop);
}

PulseAudioConnection::~PulseAudioConnection()
{
    if (!m_loop)
        return;
    stop();
    if (m_context) {
        pulseLibrary().contextSetStateCallback(m_context, nullptr, nullptr);
        pulseLibrary().contextDisconnect(m_context);
        pulseLibrary().contextUnref(m_context);
    }
    pulseLibrary().threadedMainloopFree(m_loop);
}

pa_context* PulseAudioConnection::readyContext() const
{
    return isReady() ? m_context : nullptr;
}

bool PulseAudioConnection::isReady() const
{
    const bool ready = m_ready;
    // A server still answering the first connection is not yet missing.
    if (!ready && std::chrono::steady_clock::now() - m_begun > std::chrono::seconds(2) && !m_saidUnanswered.exchange(true))
        PulseFunctions::log().notice("No sound server answers: the sound devices are empty until one does");
    return ready;
}

bool PulseAudioConnection::isOnLoopThread() const
{
    return m_loop && pulseLibrary().threadedMainloopInThread(m_loop) != 0;
}

PulseAudioConnection::ListenerHandle PulseAudioConnection::addListener(Listener listener)
{
    const Lock lock(*this);
    const ListenerHandle handle = m_listeners.insert(m_listeners.end(), std::move(listener));
    if (m_ready && handle->ready)
        handle->ready(m_context);
    return handle;
}

void PulseAudioConnection::removeListener(ListenerHandle handle)
{
    const Lock lock(*this);
    m_listeners.erase(handle);
}

void PulseAudioConnection::connect()
{
    if (m_context) {
        pulseLibrary().contextSetStateCallback(m_context, nullptr, nullptr);
        pulseLibrary().contextDisconnect(m_context);
        pulseLibrary().contextUnref(m_context);
    }
    m_ready = false;
    m_context = pulseLibrary().contextNew(pulseLibrary().threadedMainloopGetApi(m_loop), "Tessary");
    if (!m_context)
        return;
    pulseLibrary().contextSetStateCallback(m_context, connectionStateChanged, this);
    // Wait for a server that is not up yet rather than fail; never start one.
    if (pulseLibrary().contextConnect(m_context, nullptr, pa_context_flags_t(PA_CONTEXT_NOAUTOSPAWN | PA_CONTEXT_NOFAIL),
                                      nullptr)
        < 0)
        PulseFunctions::log().notice("The sound server cannot be reached: {}", Base::pub(pulseErrorText(m_context)));
}

void PulseAudioConnection::followState(pa_context* context)
{
    switch (pulseLibrary().contextGetState(context)) {
    case PA_CONTEXT_READY: {
        m_ready = true;
        m_wasReady = true;
        m_saidUnanswered = false;
        m_failedAttempts = 0;
        pulseLibrary().contextSetSubscribeCallback(context, connectionEvent, this);
        const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE
                                                 | PA_SUBSCRIPTION_MASK_SINK_INPUT | PA_SUBSCRIPTION_MASK_SERVER);
        if (pa_operation* operation = pulseLibrary().contextSubscribe(context, mask, nullptr, nullptr))
            pulseLibrary().operationUnref(operation);
        for (Listener& listener : m_listeners)
            if (listener.ready)
                listener.ready(context);
        break;
    }
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        PulseFunctions::log().notice("The sound server connection ended: {}", Base::pub(pulseErrorText(context)));
        m_ready = false;
        for (Listener& listener : m_listeners)
            if (listener.lost)
                listener.lost();
        // A server that was there and went (a restart) is waited for again;
        // one that never answered stays unavailable.
        if (m_wasReady)
            reconnectLater();
        break;
    default:
        break;
    }
}

void PulseAudioConnection::dispatch(pa_context* context, pa_subscription_event_type_t type, uint32_t index)
{
    for (Listener& listener : m_listeners)
        if (listener.event)
            listener.event(context, type, index);
}

void PulseAudioConnection::reconnectLater()
{
    // Never from inside the old context's own callback; 0.1 s, doubling to 5 s.
    const long pause = std::min(100'000L << std::min(m_failedAttempts, 6), 5'000'000L);
    ++m_failedAttempts;
    pa_mainloop_api* api = pulseLibrary().threadedMainloopGetApi(m_loop);
    struct timeval when {};
    gettimeofday(&when, nullptr);
    when.tv_sec += (when.tv_usec + pause) / 1'000'000;
    when.tv_usec = (when.tv_usec + pause) % 1'000'000;
    api->time_new(api, &when, reconnectTimerFired, this);
}

} // namespace Platform::Linux
