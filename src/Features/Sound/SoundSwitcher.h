#pragma once

#include "Base/Threads/QueuedWork.h"
#include "Platform/Audio/SoundDevice.h"

#include <QMap>
#include <QObject>

#include <functional>
#include <optional>

namespace Platform {
class SoundServer;
struct SoundSnapshot;
} // namespace Platform

namespace Features::Sound {

// The shortcuts' and the menu's switches: the next output (streams that no
// app pin holds follow it) and the default microphone's mute. Each press
// reads the server afresh, off the GUI thread, and answers on it.
class SoundSwitcher : public QObject {
    Q_OBJECT
public:
    struct MicrophoneState {
        QString name;
        bool muted = false;
    };

    // `pins` gives the apps held to an output of their own, by app id.
    SoundSwitcher(Platform::SoundServer& server, std::function<QMap<QString, QString>()> pins);
    ~SoundSwitcher() override;

    // `done` hears the output that became the default, or none.
    void cycleOutput(std::function<void(const std::optional<Platform::SoundDevice>&)> done = {});
    // Makes the output with this uid the default, as cycling does; only
    // logged, whichever way it goes.
    void switchOutput(const QString& uid);
    // `done` hears the microphone and its state after the toggle, or none
    // when it cannot be muted.
    void toggleMicrophone(std::function<void(const std::optional<MicrophoneState>&)> done = {});

    // As last read, for the menu: none until read, or without a microphone
    // that can be muted. Asks again for the next time.
    std::optional<bool> microphoneMuted();

    // Whole and blocking, for the queue and for tests.
    static std::optional<Platform::SoundDevice> cycleNow(Platform::SoundServer& server,
                                                         const QMap<QString, QString>& pins);
    static std::optional<MicrophoneState> toggleMicrophoneNow(Platform::SoundServer& server);
    // Makes `target` the default output and moves the streams no pin holds
    // onto it; false, logged, when the server refused.
    static bool switchOutputNow(Platform::SoundServer& server, const Platform::SoundSnapshot& snapshot,
                                const Platform::SoundDevice& target, const QMap<QString, QString>& pins);

private:
    void refreshMicrophone();

    Platform::SoundServer& m_server;
    std::function<QMap<QString, QString>()> m_pins;
    std::optional<bool> m_microphoneMuted;
    Base::QueuedWork m_work{QStringLiteral("com.tessary.app.soundSwitch")};
    Base::QueuedWork m_microphoneRead{QStringLiteral("com.tessary.app.microphone")};
};

} // namespace Features::Sound
