#pragma once

#include "Features/WindowSwitcher/DockGeometry.h"
#include "Features/WindowSwitcher/DockHoverDebouncer.h"
#include "Features/WindowSwitcher/DockPreview.h"
#include "Features/WindowSwitcher/DockTarget.h"
#include "Features/WindowSwitcher/WindowPictureSource.h"
#include "Features/WindowSwitcher/WindowThumbnailCache.h"
#include "Platform/Desktop/Windows/DesktopWindow.h"
#include "Platform/Desktop/Windows/TaskBarButton.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Core {
class InputTapService;
class SettingsRules;
} // namespace Core

namespace Platform {
class RunningApplications;
class WindowSystem;
} // namespace Platform

namespace Features::WindowSwitcher {

// Previews of an app's windows while the pointer rests on its task-bar
// button. A listen-only consumer on the input tap hands pointer moves over
// the task bar's strips to the GUI thread, where they are tested against the
// buttons' places (read off the GUI thread, at apply and again whenever the
// task bar moves a button) and fed to the debouncer; a shown button's app
// has its windows listed, and pictured when asked, on queues of its own.
// Late lists of a preview since replaced or hidden are dropped by
// generation; late pictures are only cached. GUI thread.
class DockPreviewService : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        Core::SettingsRules& rules;
        Core::InputTapService& taps;
        Platform::WindowSystem& windows;
        Platform::RunningApplications& running;
        qint32 ownPid = 0;
        // Monotonic seconds; the steady clock unless a test gives one.
        std::function<double()> clock = {};
    };

    struct Configuration {
        bool enabled = false;
        bool thumbnails = false;
        DockGeometry geometry;
        bool operator==(const Configuration&) const = default;
    };

    static constexpr double showDelay = 0.15;
    static constexpr double hideGrace = 0.35;
    static constexpr int tickMs = 50;
    static inline const QString tapOwner = QStringLiteral("dockPreview");

    explicit DockPreviewService(Dependencies dependencies);
    ~DockPreviewService() override;

    // Reads the switches and, while on, the task bar's places, then installs,
    // replaces or withdraws the hover consumer; nothing when the outcome
    // equals what is applied, unless a tap was refused.
    void apply();
    // Withdraws the consumer and hides (quit).
    void stop();

    const std::optional<DockPreview>& preview() const { return m_preview; }
    const QHash<QString, QImage>& thumbnails() const { return m_thumbnails; }
    const std::optional<Configuration>& applied() const { return m_applied; }
    Core::SettingsRules& rules() const { return m_dependencies.rules; }
    // Whether the task bar published any button place at the last read;
    // none before the first read.
    std::optional<bool> publishesPlaces() const { return m_publishesPlaces; }

    void raise(const SwitcherWindow& window);
    void close(const SwitcherWindow& window);
    void hide(bool resetHover);
    // The pointer entered (true) or left (false) the preview panel.
    void setInPanel(bool inside);
    // A pointer move over the strips, or none on leaving them.
    void receive(std::optional<QPointF> point);

signals:
    // The preview or its pictures changed.
    void changed();

private:
    class Relay;
    using Debouncer = DockHoverDebouncer<DockTarget>;

    void readPlaces();
    void placesArrived(const QList<Platform::TaskBarButton>& buttons);
    void install(const Configuration& configuration);
    void withdraw();
    void hover(double now);
    void carryOut(const std::optional<Debouncer::Output>& output);
    void scheduleTick();
    void show(const DockTarget& target);
    void windowsArrived(const QList<Platform::DesktopWindow>& windows, const SwitcherApp& app,
                        const DockTarget& target, quint64 generation);
    void captureThumbnails(const QList<SwitcherWindow>& windows, quint64 generation);
    void thumbnailsArrived(const QList<WindowPictureSource::Arrival>& arrivals, quint64 generation);
    void follow(bool on);
    double now() const;
    static double wallClock();

    Dependencies m_dependencies;
    std::optional<Configuration> m_applied;
    std::optional<bool> m_publishesPlaces;
    QList<Platform::TaskBarButton> m_buttons;
    DockEdge m_edge = DockEdge::bottom;
    Debouncer m_debouncer{showDelay, hideGrace};
    std::optional<DockTarget> m_lastIcon;
    bool m_inPanel = false;
    QTimer m_tick;
    std::optional<DockPreview> m_preview;
    QHash<QString, QImage> m_thumbnails;
    QHash<QString, quint64> m_elements;
    quint64 m_generation = 0;
    WindowThumbnailCache<QImage> m_cache{3, 60};
    QList<QMetaObject::Connection> m_following;
    std::shared_ptr<Relay> m_relay;
    // Last, so their work ends before what it reports to goes.
    std::unique_ptr<Base::QueuedWork> m_places;
    std::unique_ptr<Base::QueuedWork> m_listing;
    std::unique_ptr<Base::QueuedWork> m_pictures;
};

} // namespace Features::WindowSwitcher
