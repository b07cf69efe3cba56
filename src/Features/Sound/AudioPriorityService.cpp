#include "Features/Sound/AudioPriorityService.h"

#include "Base/Log/Log.h"
#include "Features/Sound/AudioPriorityPass.h"
#include "Features/Sound/SoundSettings.h"

#include <QDeadlineTimer>

namespace Features::Sound {

namespace {

using Kind = Platform::SoundDeviceKind;
constexpr std::array<Kind, 2> priorityKinds{Kind::output, Kind::input};

QStringList presentUids(const Platform::SoundSnapshot& snapshot, Kind kind)
{
    QStringList uids;
    for (const Platform::SoundDevice& device : kind == Kind::output ? snapshot.outputs : snapshot.inputs)
        uids.append(device.uid);
    return uids;
}

std::optional<QString> currentDefault(const Platform::SoundSnapshot& snapshot, Kind kind)
{
    const QString& uid = kind == Kind::output ? snapshot.defaultOutputUid : snapshot.defaultInputUid;
    return uid.isEmpty() ? std::nullopt : std::optional(uid);
}

struct PassResult {
    AudioPriorityService::States states;
    std::array<std::optional<QString>, 2> switchedTo;
};

} // namespace

AudioPriorityService::AudioPriorityService(Platform::SoundServer& server, SoundSettings& settings, Clock clock,
                                           int settleMs)
    : m_server(server)
    , m_settings(settings)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDeadlineTimer::current().deadline(); }))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &AudioPriorityService::pass);
}

AudioPriorityService::~AudioPriorityService() = default;

bool AudioPriorityService::start()
{
    if (m_running)
        return true;
    if (!m_server.watch()) {
        Base::Log::audio().error("Device priority cannot start: the sound server's changes cannot be followed");
        return false;
    }
    m_running = true;
    m_watch = connect(&m_server, &Platform::SoundServer::changed, this, &AudioPriorityService::changeHeard);
    // Start switches nothing: it only takes the devices and defaults as they are.
    m_work.run([&server = m_server] { return server.read(); },
               [this](const std::optional<Platform::SoundSnapshot>& snapshot) {
                   if (!m_running || m_states || !snapshot)
                       return;
                   m_states = States{
                       AudioPriorityState::starting(presentUids(*snapshot, Kind::output),
                                                    currentDefault(*snapshot, Kind::output)),
                       AudioPriorityState::starting(presentUids(*snapshot, Kind::input),
                                                    currentDefault(*snapshot, Kind::input)),
                   };
               });
    Base::Log::audio().notice("Device priority on");
    return true;
}

void AudioPriorityService::stop()
{
    if (!m_running)
        return;
    disconnect(m_watch);
    m_running = false;
    m_settle.stop();
    m_work.cancel();
    m_states.reset();
    Base::Log::audio().notice("Device priority off");
}

void AudioPriorityService::changeHeard()
{
    if (m_running)
        m_settle.start();
}

void AudioPriorityService::pass()
{
    if (!m_running || !m_states)
        return;
    std::array<QStringList, 2> preferred;
    for (bool inputs : {false, true})
        for (const Core::AudioPriorityEntry& entry : m_settings.priorityList(inputs))
            preferred[inputs ? 1 : 0].append(entry.uid);
    m_work.runLatest(
        [&server = m_server, clock = m_clock, states = *m_states, preferred]() mutable -> std::optional<PassResult> {
            const std::optional<Platform::SoundSnapshot> snapshot = server.read();
            if (!snapshot)
                return std::nullopt;
            PassResult result{states, {}};
            for (std::size_t index = 0; index < priorityKinds.size(); ++index) {
                const Kind kind = priorityKinds[index];
                const QStringList present = presentUids(*snapshot, kind);
                const std::optional<QString> current = currentDefault(*snapshot, kind);
                AudioPriorityState& state = result.states[index];
                const qint64 now = clock();
                const std::optional<QString> target = AudioPriorityPass::decide(state, present, current,
                                                                                preferred[index], now);
                if (target && server.setDefaultDevice(kind, *target)) {
                    AudioPriorityPass::switched(state, *target, present, now);
                    result.switchedTo[index] = target;
                } else {
                    AudioPriorityPass::keptAsIs(state, current, present);
                }
            }
            return result;
        },
        [this](const std::optional<PassResult>& result) {
            if (!m_running || !result)
                return;
            m_states = result->states;
            for (std::size_t index = 0; index < priorityKinds.size(); ++index) {
                if (result->switchedTo[index])
                    Base::Log::audio().notice(
                        "Device priority moved the {} to a preferred device",
                        Base::pub(QString::fromLatin1(priorityKinds[index] == Kind::output ? "output" : "input")));
                if (didSettle)
                    didSettle(priorityKinds[index], result->switchedTo[index]);
            }
        });
}

} // namespace Features::Sound
