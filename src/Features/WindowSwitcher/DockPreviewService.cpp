#include "Features/WindowSwitcher/DockPreviewService.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Core/InputTap/InputTapService.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/WindowSwitcher/DockHoverConsumer.h"
#include "Features/WindowSwitcher/WindowSwitcherSettings.h"
#include "Platform/Applications/RunningApplications.h"
#include "Platform/Desktop/Windows/WindowSystem.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QScreen>

#include <chrono>

namespace Features::WindowSwitcher {

// Hands points from the tap's thread to the service for as long as the
// service lives; the consumer may outlive it by one push.
class DockPreviewService::Relay {
public:
    explicit Relay(DockPreviewService* service) : m_service(service) {}

    void send(std::optional<QPointF> point)
    {
        QMutexLocker lock(&m_lock);
        if (m_service)
            QMetaObject::invokeMethod(
                m_service, [service = m_service, point] { service->receive(point); }, Qt::QueuedConnection);
    }
    void forget()
    {
        QMutexLocker lock(&m_lock);
        m_service = nullptr;
    }

private:
    QMutex m_lock;
    DockPreviewService* m_service;
};

DockPreviewService::DockPreviewService(Dependencies dependencies)
    : m_dependencies(std::move(dependencies))
    , m_relay(std::make_shared<Relay>(this))
    , m_places(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.dockPreview.hover")))
    , m_listing(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.dockPreview.windows")))
    , m_pictures(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.dockPreview.pictures")))
{
    m_tick.setSingleShot(true);
    m_tick.setInterval(tickMs);
    connect(&m_tick, &QTimer::timeout, this, [this] {
        carryOut(m_debouncer.tick(now()));
    });
}

DockPreviewService::~DockPreviewService()
{
    m_relay->forget();
    m_places.reset();
    m_listing.reset();
    m_pictures.reset();
}

double DockPreviewService::now() const
{
    if (m_dependencies.clock)
        return m_dependencies.clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double DockPreviewService::wallClock()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000;
}

void DockPreviewService::apply()
{
    const bool enabled = m_dependencies.rules.read(WindowSwitcherSettings::dockPreviews);
    if (!enabled) {
        const Configuration off{false, m_dependencies.rules.read(WindowSwitcherSettings::dockThumbnails), {}};
        if (m_applied == off && !m_dependencies.taps.isRefused())
            return;
        m_applied = off;
        withdraw();
        return;
    }
    follow(true);
    readPlaces();
}

void DockPreviewService::stop()
{
    m_applied.reset();
    withdraw();
}

void DockPreviewService::readPlaces()
{
    // The places are read on the hover's queue: the read waits on the
    // display server, the GUI thread never does.
    m_places->runLatest([&windows = m_dependencies.windows] { return windows.taskBarButtons(); },
                        [this](const QList<Platform::TaskBarButton>& buttons) { placesArrived(buttons); });
}

void DockPreviewService::placesArrived(const QList<Platform::TaskBarButton>& buttons)
{
    if (!m_dependencies.rules.read(WindowSwitcherSettings::dockPreviews))
        return;
    m_buttons = buttons;
    m_publishesPlaces = !buttons.isEmpty();
    QList<DockGeometry::Display> displays;
    for (const Platform::ScreenArea& screen : m_dependencies.windows.screens())
        displays.append({screen.frame, screen.available});
    QList<QRect> places;
    for (const Platform::TaskBarButton& button : buttons)
        places.append(button.place);
    const Configuration configuration{true, m_dependencies.rules.read(WindowSwitcherSettings::dockThumbnails),
                                      DockGeometry::compute(displays, places)};
    if (m_applied == configuration && !m_dependencies.taps.isRefused())
        return;
    install(configuration);
}

void DockPreviewService::install(const Configuration& configuration)
{
    m_applied = configuration;
    m_edge = configuration.geometry.edge;
    Core::InputConsumers consumers;
    // No strips, nothing to hover: the tap stays out of it.
    if (!configuration.geometry.strips.isEmpty())
        consumers.push_back(std::make_shared<DockHoverConsumer>(
            configuration.geometry.strips,
            [relay = m_relay](std::optional<QPointF> point) { relay->send(point); }));
    m_dependencies.taps.setConsumers(consumers, tapOwner);
    Base::Log::switcher().info("Task bar previews follow {} strips", configuration.geometry.strips.size());
}

void DockPreviewService::withdraw()
{
    m_dependencies.taps.setConsumers({}, tapOwner);
    follow(false);
    m_buttons.clear();
    m_publishesPlaces.reset();
    hide(true);
}

void DockPreviewService::follow(bool on)
{
    if (on == !m_following.isEmpty())
        return;
    if (!on) {
        for (const QMetaObject::Connection& connection : std::exchange(m_following, {}))
            disconnect(connection);
        m_dependencies.windows.followTaskBarButtons(false);
        return;
    }
    m_dependencies.windows.followTaskBarButtons(true);
    m_following.append(connect(&m_dependencies.windows, &Platform::WindowSystem::taskBarButtonsChanged, this,
                               &DockPreviewService::readPlaces));
    const auto screensChanged = [this] { readPlaces(); };
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        m_following.append(connect(application, &QGuiApplication::screenAdded, this, screensChanged));
        m_following.append(connect(application, &QGuiApplication::screenRemoved, this, screensChanged));
        for (QScreen* screen : QGuiApplication::screens())
            m_following.append(connect(screen, &QScreen::availableGeometryChanged, this, screensChanged));
    }
}

void DockPreviewService::receive(std::optional<QPointF> point)
{
    m_lastIcon = point ? DockTarget::at(*point, m_buttons) : std::nullopt;
    hover(now());
}

void DockPreviewService::setInPanel(bool inside)
{
    m_inPanel = inside;
    hover(now());
}

void DockPreviewService::hover(double at)
{
    carryOut(m_debouncer.update(m_lastIcon, m_inPanel, at));
}

void DockPreviewService::carryOut(const std::optional<Debouncer::Output>& output)
{
    if (output) {
        if (!output->target)
            hide(false);
        else if (m_lastIcon)
            // The latest hit carries the place the panel goes against.
            show(*m_lastIcon);
    }
    scheduleTick();
}

void DockPreviewService::scheduleTick()
{
    if (m_debouncer.isWaiting() && !m_tick.isActive())
        m_tick.start();
}

void DockPreviewService::show(const DockTarget& target)
{
    std::optional<Platform::RunningApplication> found;
    for (const Platform::RunningApplication& application : m_dependencies.running.applications())
        if (application.pid == target.pid) {
            found = application;
            break;
        }
    if (!found || !found->isRegular || found->pid == m_dependencies.ownPid) {
        hide(true);
        return;
    }
    const quint64 generation = ++m_generation;
    const SwitcherApp app = SwitcherApp::of(*found);
    // The preview on screen stays until the new list arrives.
    m_listing->run([&windows = m_dependencies.windows, pid = app.pid] { return windows.windows({pid}).value(pid); },
                   [this, app, target, generation](const QList<Platform::DesktopWindow>& windows) {
                       windowsArrived(windows, app, target, generation);
                   });
}

void DockPreviewService::windowsArrived(const QList<Platform::DesktopWindow>& windows, const SwitcherApp& app,
                                        const DockTarget& target, quint64 generation)
{
    if (generation != m_generation)
        return;
    if (windows.isEmpty()) {
        // The debouncer still counts it shown: resting on it asks no more.
        hide(false);
        return;
    }
    m_elements.clear();
    QList<SwitcherWindow> listed;
    for (const Platform::DesktopWindow& window : windows) {
        listed.append({window.pid, window.index, window.title, window.isMinimised, QRectF(window.frame)});
        m_elements.insert(listed.last().itemID(), window.id);
    }
    m_thumbnails.clear();
    m_preview = DockPreview{app, listed, target.iconFrame, m_edge};
    emit changed();
    if (m_dependencies.rules.read(WindowSwitcherSettings::dockThumbnails))
        captureThumbnails(listed, generation);
}

void DockPreviewService::captureThumbnails(const QList<SwitcherWindow>& windows, quint64 generation)
{
    QList<SwitcherWindow> shown;
    for (const SwitcherWindow& window : windows)
        if (!window.isMinimized)
            shown.append(window);
    if (shown.isEmpty() || !m_dependencies.windows.picturesAvailable())
        return;
    const WindowThumbnailCache<QImage> snapshot = m_cache;
    m_pictures->run(
        [&system = m_dependencies.windows, shown, snapshot] {
            const double at = wallClock();
            const WindowPictureSource::Plan plan =
                WindowPictureSource::plan(shown, WindowPictureSource::candidates(system), snapshot, at);
            QList<WindowPictureSource::Arrival> arrivals = WindowPictureSource::take(system, plan.toTake);
            // Fresh pictures are reused, and stored again as taken ones are.
            for (const WindowPictureSource::Arrival& kept : plan.kept)
                if (snapshot.isFresh(kept.windowID, at))
                    arrivals.append(kept);
            return arrivals;
        },
        [this, generation](const QList<WindowPictureSource::Arrival>& arrivals) {
            thumbnailsArrived(arrivals, generation);
        });
}

void DockPreviewService::thumbnailsArrived(const QList<WindowPictureSource::Arrival>& arrivals, quint64 generation)
{
    const double at = wallClock();
    bool shown = false;
    for (const WindowPictureSource::Arrival& arrival : arrivals) {
        // Cached whatever the generation: the next preview shows it at once.
        m_cache.store(arrival.windowID, arrival.image, at);
        if (generation == m_generation && m_preview) {
            m_thumbnails.insert(arrival.itemID, arrival.image);
            shown = true;
        }
    }
    if (shown)
        emit changed();
}

void DockPreviewService::hide(bool resetHover)
{
    ++m_generation;
    const bool had = m_preview || !m_thumbnails.isEmpty();
    m_preview.reset();
    m_thumbnails.clear();
    m_elements.clear();
    // Pictures of other apps' windows never outlive their minute in memory.
    m_cache.prune(wallClock());
    if (resetHover) {
        m_debouncer.reset();
        m_lastIcon.reset();
        m_tick.stop();
    }
    if (had)
        emit changed();
}

void DockPreviewService::raise(const SwitcherWindow& window)
{
    // The window may be one of the preview's own, which hiding drops.
    const auto pid = window.pid;
    const auto element = m_elements.constFind(window.itemID());
    const std::optional<quint64> id = element != m_elements.cend() ? std::optional<quint64>(*element) : std::nullopt;
    hide(true);
    m_dependencies.windows.raise(id, pid, 0);
}

void DockPreviewService::close(const SwitcherWindow& window)
{
    const auto element = m_elements.constFind(window.itemID());
    if (element == m_elements.cend() || !m_preview)
        return;
    const quint64 id = *element;
    // The window may be one of the list's own entries, which removing frees.
    const auto itemID = window.itemID();
    m_preview->windows.removeIf([&](const SwitcherWindow& each) { return each.itemID() == itemID; });
    if (m_preview->windows.isEmpty())
        hide(true);
    else
        emit changed();
    m_dependencies.windows.close(id);
}

} // namespace Features::WindowSwitcher
