#include "Features/Sound/SoundSwitcher.h"

#include "Base/Log/Log.h"
#include "Features/Sound/OutputCycle.h"
#include "Features/Sound/StreamApp.h"
#include "Platform/Audio/SoundServer.h"

namespace Features::Sound {

namespace {

std::optional<bool> mutedOfDefaultInput(const std::optional<Platform::SoundSnapshot>& snapshot)
{
    const Platform::SoundDevice* microphone = snapshot ? snapshot->defaultInput() : nullptr;
    return microphone ? microphone->isMuted : std::nullopt;
}

} // namespace

SoundSwitcher::SoundSwitcher(Platform::SoundServer& server, std::function<QMap<QString, QString>()> pins)
    : m_server(server)
    , m_pins(std::move(pins))
{
}

SoundSwitcher::~SoundSwitcher() = default;

std::optional<Platform::SoundDevice> SoundSwitcher::cycleNow(Platform::SoundServer& server,
                                                             const QMap<QString, QString>& pins)
{
    const std::optional<Platform::SoundSnapshot> snapshot = server.read();
    if (!snapshot)
        return std::nullopt;
    const std::optional<Platform::SoundDevice> target = OutputCycle::next(snapshot->defaultOutputUid, snapshot->outputs);
    if (!target) {
        Base::Log::audio().info("Nowhere to cycle to: {} output device(s)", Base::pub(snapshot->outputs.size()));
        return std::nullopt;
    }
    if (!switchOutputNow(server, *snapshot, *target, pins))
        return std::nullopt;
    Base::Log::audio().notice("Output cycled to {}", Base::pub(target->name));
    return target;
}

bool SoundSwitcher::switchOutputNow(Platform::SoundServer& server, const Platform::SoundSnapshot& snapshot,
                                    const Platform::SoundDevice& target, const QMap<QString, QString>& pins)
{
    if (!server.setDefaultDevice(Platform::SoundDeviceKind::output, target.uid)) {
        Base::Log::audio().error("Could not switch output to {}", Base::pub(target.name));
        return false;
    }
    // Servers that keep a stream's last output would leave it behind.
    for (const Platform::SoundStream& stream : snapshot.streams)
        if (stream.device != target.id && !pins.contains(StreamApp::keyOf(stream)))
            server.moveStream(stream.index, target.uid);
    return true;
}

std::optional<SoundSwitcher::MicrophoneState> SoundSwitcher::toggleMicrophoneNow(Platform::SoundServer& server)
{
    const std::optional<Platform::SoundSnapshot> before = server.read();
    const Platform::SoundDevice* microphone = before ? before->defaultInput() : nullptr;
    if (!microphone || !microphone->isMuted)
        return std::nullopt;
    if (!server.setDeviceMuted(Platform::SoundDeviceKind::input, microphone->uid, !*microphone->isMuted))
        return std::nullopt;
    const std::optional<bool> after = mutedOfDefaultInput(server.read());
    if (!after)
        return std::nullopt;
    return MicrophoneState{microphone->name, *after};
}

void SoundSwitcher::cycleOutput(std::function<void(const std::optional<Platform::SoundDevice>&)> done)
{
    m_work.run([&server = m_server, pins = m_pins()] { return cycleNow(server, pins); },
               [done = std::move(done)](const std::optional<Platform::SoundDevice>& device) {
                   if (done)
                       done(device);
               });
}

void SoundSwitcher::switchOutput(const QString& uid)
{
    m_work.run([&server = m_server, pins = m_pins(), uid] {
        const std::optional<Platform::SoundSnapshot> snapshot = server.read();
        const Platform::SoundDevice* target = snapshot ? snapshot->output(uid) : nullptr;
        if (!target) {
            Base::Log::audio().error("Could not switch output to {}", Base::pub(uid));
            return;
        }
        if (switchOutputNow(server, *snapshot, *target, pins))
            Base::Log::audio().notice("Output switched to {}", Base::pub(target->name));
    });
}

void SoundSwitcher::toggleMicrophone(std::function<void(const std::optional<MicrophoneState>&)> done)
{
    m_work.run([&server = m_server] { return toggleMicrophoneNow(server); },
               [this, done = std::move(done)](const std::optional<MicrophoneState>& state) {
                   if (state) {
                       m_microphoneMuted = state->muted;
                       Base::Log::audio().notice("Microphone {} by shortcut",
                                                 Base::pub(QString::fromLatin1(state->muted ? "muted" : "unmuted")));
                   }
                   if (done)
                       done(state);
               });
}

std::optional<bool> SoundSwitcher::microphoneMuted()
{
    refreshMicrophone();
    return m_microphoneMuted;
}

void SoundSwitcher::refreshMicrophone()
{
    if (m_microphoneRead.isBusy())
        return;
    m_microphoneRead.run([&server = m_server] { return mutedOfDefaultInput(server.read()); },
                         [this](const std::optional<bool>& muted) { m_microphoneMuted = muted; });
}

} // namespace Features::Sound
