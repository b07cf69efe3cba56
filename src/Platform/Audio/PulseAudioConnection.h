#pragma once

#include <pulse/context.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
#include <mutex>

namespace Platform::Linux {

// One client of the sound server (PulseAudio, or PipeWire's pulse server)
// with libpulse's own thread, shared by everything in the app that talks to
// it. Connected on the first `start`; a server that goes away after it
// answered is waited for again, with a growing pause between attempts, since
// its indexes start afresh: callers name devices by their names.
class PulseAudioConnection {
public:
    // Called on libpulse's thread, with its lock held: on each new
    // connection, on each event of the server, and when the connection ends.
    struct Listener {
        std::function<void(pa_context*)> ready = {};
        std::function<void(pa_context*, pa_subscription_event_type_t, uint32_t index)> event = {};
        std::function<void()> lost = {};
    };
    using ListenerHandle = std::list<Listener>::iterator;

    // Holds libpulse's lock for the scope: every request is made under it.
    class Lock {
    public:
        explicit Lock(const PulseAudioConnection& connection);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* m_loop;
    };

    PulseAudioConnection() = default;
    ~PulseAudioConnection();
    PulseAudioConnection(const PulseAudioConnection&) = delete;
    PulseAudioConnection& operator=(const PulseAudioConnection&) = delete;

    // Loads libpulse and connects, once; false when it cannot (no library).
    bool start();
    // Stops libpulse's thread: no callback runs afterwards. Owners call it
    // before what callbacks point to goes.
    void stop();
    // Under the lock: the connected context, or null (said once in the log
    // while no server answers).
    pa_context* readyContext() const;
    // Whether a server answers, known without the lock or a round trip;
    // once started, from any thread.
    bool isReady() const;
    bool isOnLoopThread() const;

    // A listener added to a ready connection hears `ready` at once.
    ListenerHandle addListener(Listener listener);
    void removeListener(ListenerHandle handle);

    // libpulse's side, public for its C callbacks.
    void connect();
    void followState(pa_context* context);
    void dispatch(pa_context* context, pa_subscription_event_type_t type, uint32_t index);
    void reconnectLater();

private:
    void begin();

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    std::atomic<bool> m_ready = false;
    bool m_wasReady = false;
    int m_failedAttempts = 0;
    bool m_started = false;
    bool m_stopped = false;
    mutable std::atomic<bool> m_saidUnanswered = false;
    std::chrono::steady_clock::time_point m_begun;
    std::once_flag m_once;
    std::list<Listener> m_listeners;
};

} // namespace Platform::Linux
