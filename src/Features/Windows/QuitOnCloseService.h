#pragma once

#include "Features/Windows/QuitOnClosePolicy.h"
#include "Features/Windows/QuitOnCloseWatch.h"
#include "Platform/Applications/RunningApplication.h"

#include <QHash>
#include <QMetaObject>
#include <QObject>

#include <functional>
#include <optional>

namespace Platform {
class AppQuit;
class RunningApplications;
} // namespace Platform

namespace Features::Windows {

// Asks a covered app to quit once its last window has closed: follows the
// running apps as the window manager lists them (no polling), judges each
// watched app half a second after its window count last changed, and quits
// only through the app's own quit request. An app counts its windows on
// every desktop, so one with a window on another desktop stays; an app the
// list drops while its process lives has closed its last window. GUI thread.
class QuitOnCloseService : public QObject {
    Q_OBJECT
public:
    static constexpr int quietMilliseconds = 500;

    struct Dependencies {
        Platform::RunningApplications& running;
        Platform::AppQuit& quitter;
        // Read afresh at every attach and every quit decision.
        std::function<QuitOnClosePolicy()> policy;
        std::optional<QString> ownIdentifier;
        // Runs the work once, after the delay (a timer; a test's clock).
        std::function<void(int milliseconds, std::function<void()> work)> later;
        // Whether the process still runs.
        std::function<bool(qint32 pid)> isAlive;
    };

    explicit QuitOnCloseService(Dependencies dependencies, QObject* parent = nullptr);
    ~QuitOnCloseService() override;

    void start();
    void stop();
    // Brings the watched apps in line with the policy; nothing while stopped.
    void reattach();

    bool isRunning() const { return m_running; }
    int watchedCount() const { return int(m_watches.size()); }
    std::optional<QString> lastQuit() const { return m_lastQuit; }

signals:
    void changed();

private:
    struct Watched {
        QuitOnCloseWatch watch;
        Platform::RunningApplication application;
        std::optional<int> scheduledFor; // the window count the pending judgement was asked for
    };

    void follow();
    void schedule(qint32 pid);
    void judge(qint32 pid, int token);
    std::optional<QuitOnCloseWatch::Count> countOf(qint32 pid) const;
    std::optional<Platform::RunningApplication> listed(qint32 pid) const;
    bool covers(const Platform::RunningApplication& application) const;

    Dependencies m_dependencies;
    bool m_running = false;
    int m_lifecycle = 0;
    QHash<qint32, Watched> m_watches;
    std::optional<QString> m_lastQuit;
    QMetaObject::Connection m_following;
};

} // namespace Features::Windows
