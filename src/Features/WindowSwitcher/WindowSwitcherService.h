#pragma once

#include "Features/WindowSwitcher/AppRecency.h"
#include "Features/WindowSwitcher/SwitcherConfiguration.h"
#include "Features/WindowSwitcher/SwitcherIntent.h"
#include "Features/WindowSwitcher/SwitcherKeys.h"
#include "Features/WindowSwitcher/SwitcherState.h"
#include "Features/WindowSwitcher/WindowMatching.h"
#include "Features/WindowSwitcher/WindowPictureSource.h"
#include "Features/WindowSwitcher/WindowThumbnailCache.h"
#include "Platform/Desktop/Windows/DesktopWindow.h"
#include "Platform/Input/HotKeys/SwitcherKeyGrab.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Core {
class Defaults;
}

namespace Platform {
class AppQuit;
class FrontmostApplication;
class KeyboardLayout;
class RunningApplications;
class SwitcherKeyGrab;
class WindowSystem;
} // namespace Platform

namespace Features::WindowSwitcher {

// The app and window switcher: while the person holds a chord, a list of
// the running apps and their windows, most recently used first; the chord's
// key steps, typing filters, and letting go brings the choice forward. The
// keys come from the switcher's key grab; the windows are listed and
// pictured off the GUI thread, and late results of a session that has since
// ended are dropped by generation. GUI thread.
class WindowSwitcherService : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        Core::Defaults& defaults;
        Platform::SwitcherKeyGrab& keys;
        Platform::WindowSystem& windows;
        Platform::RunningApplications& running;
        Platform::AppQuit& appQuit;
        Platform::KeyboardLayout& layout;
        Platform::FrontmostApplication& frontmost;
        qint32 ownPid = 0;
    };

    static constexpr int presentAfterMs = 80;
    static constexpr int picturesPerPass = 30;

    explicit WindowSwitcherService(Dependencies dependencies);
    ~WindowSwitcherService() override;

    // Reads the settings and grabs or lets go of the chords; nothing when
    // they equal those applied, unless a chord was refused.
    void apply();
    // Lets go of every chord and the keyboard (quit).
    void stop();

    void handle(const SwitcherIntent& intent);
    void commit(const std::optional<QString>& id = std::nullopt);
    void close();
    void select(const QString& id);

    const std::optional<SwitcherState>& session() const { return m_session; }
    bool isPresented() const { return m_presented; }
    const QHash<QString, QImage>& thumbnails() const { return m_thumbnails; }
    bool showsPreviews() const { return m_showsPreviews; }
    // A chord another program holds (the desktop's own Alt+Tab).
    bool isTaken() const;
    bool isArmed() const { return m_armed; }
    quint64 generation() const { return m_generation; }
    qsizetype cachedPictures() const { return m_cache.size(); }

signals:
    // The session, its presentation or its pictures changed.
    void changed();

private:
    using Arrival = WindowPictureSource::Arrival;

    Platform::SwitcherKeyGrab::Verdict received(const Platform::SwitcherKeyGrab::KeyEvent& event);
    void open(bool backwards);
    QList<SwitcherApp> runningApps() const;
    std::optional<qint32> frontmostPid() const;
    void windowsArrived(const QHash<qint32, QList<Platform::DesktopWindow>>& windows, const QList<SwitcherApp>& apps,
                        quint64 generation, qint64 milliseconds);
    // Fills the window ids of what it lists.
    QList<SwitcherItem> itemsListing(const QHash<qint32, QList<Platform::DesktopWindow>>& windows,
                                     const QList<SwitcherApp>& apps);
    void captureThumbnails(const QList<SwitcherItem>& items, quint64 generation);
    void candidatesArrived(const QList<WindowMatching::Candidate>& candidates, const QList<SwitcherWindow>& windows,
                           quint64 generation);
    void thumbnailsArrived(const QList<Arrival>& arrivals, quint64 generation, qint64 milliseconds);
    void key(int64_t keyCode);
    void quitSelectedApp();
    void closeSelectedWindow();
    void startWatchingRecency();
    void stopWatchingRecency();
    void applicationsChanged();
    void prunePictures();
    static double now();

    Dependencies m_dependencies;
    std::optional<SwitcherConfiguration> m_applied;
    SwitcherKeys m_keys;
    bool m_armed = false;
    bool m_showsPreviews = false;
    std::optional<SwitcherState> m_session;
    bool m_presented = false;
    QHash<QString, QImage> m_thumbnails;
    QHash<QString, quint64> m_elements;
    std::optional<QHash<qint32, QList<Platform::DesktopWindow>>> m_lastListing;
    AppRecency m_recency;
    QList<qint32> m_runningPids;
    QList<QMetaObject::Connection> m_recencyWatch;
    quint64 m_generation = 0;
    uint32_t m_lastServerTime = 0;
    WindowThumbnailCache<QImage> m_cache{3, 60};
    QTimer m_idle;
    QTimer m_prune;
    // Last, so their work ends before what it reports to goes.
    std::unique_ptr<Base::QueuedWork> m_listing;
    std::unique_ptr<Base::QueuedWork> m_pictures;
};

} // namespace Features::WindowSwitcher
