#include "Features/Sound/HeadphoneGuard.h"

#include "Base/Log/Log.h"
#include "Platform/Audio/SoundServer.h"

namespace Features::Sound {

HeadphoneGuard::HeadphoneGuard(Platform::SoundServer& server, std::function<float()> ceiling, int settleMs)
    : m_server(server)
    , m_ceiling(std::move(ceiling))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(settleMs);
    connect(&m_settle, &QTimer::timeout, this, &HeadphoneGuard::evaluate);
}

HeadphoneGuard::~HeadphoneGuard() = default;

bool HeadphoneGuard::start()
{
    if (m_running)
        return true;
    if (!m_server.watch()) {
        Base::Log::audio().error("Headphone guard cannot start: the sound server's changes cannot be followed");
        return false;
    }
    m_running = true;
    m_watch = connect(&m_server, &Platform::SoundServer::changed, this, &HeadphoneGuard::routeMayHaveChanged);
    // The starting point: nothing is lowered at start.
    m_work.run([&server = m_server] { return server.read(); },
               [this](const std::optional<Platform::SoundSnapshot>& snapshot) {
                   if (m_running && !m_route && snapshot)
                       m_route = HeadphoneRoute::of(*snapshot);
               });
    Base::Log::audio().notice("Headphone guard on");
    return true;
}

void HeadphoneGuard::stop()
{
    if (m_running) {
        disconnect(m_watch);
        Base::Log::audio().notice("Headphone guard off");
    }
    m_running = false;
    m_settle.stop();
    m_work.cancel();
    m_route.reset();
}

void HeadphoneGuard::routeMayHaveChanged()
{
    if (m_running)
        m_settle.start();
}

void HeadphoneGuard::evaluate()
{
    m_work.runLatest([&server = m_server] { return server.read(); },
                     [this](const std::optional<Platform::SoundSnapshot>& snapshot) {
                         if (m_running && snapshot)
                             decide(*snapshot);
                     });
}

void HeadphoneGuard::decide(const Platform::SoundSnapshot& snapshot)
{
    const std::optional<HeadphoneRoute> now = HeadphoneRoute::of(snapshot);
    if (!now)
        return;
    const std::optional<HeadphoneRoute> old = std::exchange(m_route, now);
    if (!old || *old == *now)
        return;
    const bool lower = HeadphoneRoute::headphonesWentAway(*old, *now, snapshot.output(old->uid) != nullptr);
    if (didEvaluate)
        didEvaluate(lower);
    const Platform::SoundDevice* speakers = snapshot.defaultOutput();
    if (!lower || !speakers || !speakers->level)
        return;
    const float ceiling = m_ceiling();
    const std::optional<float> lowered = HeadphoneRoute::loweredLevel(*speakers->level, ceiling);
    if (!lowered)
        return;
    m_work.run(
        [&server = m_server, device = *speakers, level = *lowered] {
            return server.setDeviceLevel(Platform::SoundDeviceKind::output, device, level);
        },
        [ceiling](bool done) {
            if (done)
                Base::Log::audio().notice("Headphones gone; speakers lowered to {}%", Base::pub(int(ceiling * 100)));
        });
}

} // namespace Features::Sound
