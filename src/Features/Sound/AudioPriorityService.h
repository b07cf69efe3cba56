#pragma once

#include "Base/Threads/QueuedWork.h"
#include "Features/Sound/AudioPriorityState.h"
#include "Platform/Audio/SoundServer.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>

namespace Features::Sound {

class SoundSettings;

// Device priority: after the hardware changes, makes the most preferred
// connected device of each kind the default (see AudioPriorityPass). A
// burst of changes settles into one pass 0.6 s after the last; the pass
// reads and switches off the GUI thread and its states come back to it.
class AudioPriorityService : public QObject {
    Q_OBJECT
public:
    // Milliseconds of a steady clock.
    using Clock = std::function<qint64()>;

    AudioPriorityService(Platform::SoundServer& server, SoundSettings& settings, Clock clock = {}, int settleMs = 600);
    ~AudioPriorityService() override;

    // False, logged, when the server's changes cannot be followed: the
    // service then stays off.
    bool start();
    void stop();
    bool isRunning() const { return m_running; }

    // Told at the end of each kind's pass: the device switched to, or none.
    std::function<void(Platform::SoundDeviceKind, const std::optional<QString>&)> didSettle;

    using States = std::array<AudioPriorityState, 2>;

private:
    void changeHeard();
    void pass();

    Platform::SoundServer& m_server;
    SoundSettings& m_settings;
    Clock m_clock;
    QTimer m_settle;
    bool m_running = false;
    std::optional<States> m_states;
    QMetaObject::Connection m_watch;
    Base::QueuedWork m_work{QStringLiteral("com.tessary.app.audioPriority")};
};

} // namespace Features::Sound
