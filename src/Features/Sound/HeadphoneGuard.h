#pragma once

#include "Base/Threads/QueuedWork.h"
#include "Features/Sound/HeadphoneRoute.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>

namespace Platform {
class SoundServer;
struct SoundSnapshot;
} // namespace Platform

namespace Features::Sound {

// Lowers the built-in speakers to a ceiling when headphones go: watches the
// default output's route, settles 0.6 s after the last change, and never
// raises a level. GUI thread; the server is read and written off it.
class HeadphoneGuard : public QObject {
    Q_OBJECT
public:
    HeadphoneGuard(Platform::SoundServer& server, std::function<float()> ceiling, int settleMs = 600);
    ~HeadphoneGuard() override;

    // False, logged, when the server's changes cannot be followed: the
    // guard then stays off.
    bool start();
    void stop();
    bool isRunning() const { return m_running; }

    // Told each decision on a changed route (true when it lowers).
    std::function<void(bool lowered)> didEvaluate;

private:
    void routeMayHaveChanged();
    void evaluate();
    void decide(const Platform::SoundSnapshot& snapshot);

    Platform::SoundServer& m_server;
    std::function<float()> m_ceiling;
    QTimer m_settle;
    bool m_running = false;
    std::optional<HeadphoneRoute> m_route;
    QMetaObject::Connection m_watch;
    Base::QueuedWork m_work{QStringLiteral("com.tessary.app.headphoneGuard")};
};

} // namespace Features::Sound
