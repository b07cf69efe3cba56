#include "Features/WindowSwitcher/WindowSwitcherService.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Features/WindowSwitcher/SwitcherKeyMeaning.h"
#include "Features/WindowSwitcher/SwitcherOrdering.h"
#include "Features/WindowSwitcher/WindowPictureSource.h"
#include "Platform/Applications/AppQuit.h"
#include "Platform/Applications/RunningApplications.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"
#include "Platform/Desktop/Windows/WindowSystem.h"
#include "Platform/Input/Keyboard/KeyboardLayout.h"

#include <QDateTime>

#include <cmath>

namespace Features::WindowSwitcher {

namespace {

// A chord held this long with no key at all is let go.
constexpr int idleMs = 30'000;

SwitcherKeys::EventKind switcherKindOf(Platform::SwitcherKeyGrab::KeyEvent::Kind kind)
{
    switch (kind) {
    case Platform::SwitcherKeyGrab::KeyEvent::Kind::keyDown:
        return SwitcherKeys::EventKind::keyDown;
    case Platform::SwitcherKeyGrab::KeyEvent::Kind::keyUp:
        return SwitcherKeys::EventKind::keyUp;
    case Platform::SwitcherKeyGrab::KeyEvent::Kind::flagsChanged:
        break;
    }
    return SwitcherKeys::EventKind::flagsChanged;
}

} // namespace

WindowSwitcherService::WindowSwitcherService(Dependencies dependencies)
    : m_dependencies(dependencies)
    , m_listing(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.switcher.windows")))
    , m_pictures(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.switcher.pictures")))
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleMs);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (!m_keys.isOpen())
            return;
        m_keys = SwitcherKeys(m_keys.triggers());
        m_dependencies.keys.releaseKeyboard();
        handle(SwitcherIntent::cancel());
    });
    m_prune.setSingleShot(true);
    connect(&m_prune, &QTimer::timeout, this, &WindowSwitcherService::prunePictures);
    m_dependencies.keys.setReceiver([this](const Platform::SwitcherKeyGrab::KeyEvent& event) { return received(event); });
}

WindowSwitcherService::~WindowSwitcherService()
{
    m_listing.reset();
    m_pictures.reset();
    m_dependencies.keys.setReceiver({});
}

void WindowSwitcherService::apply()
{
    const SwitcherConfiguration configuration = SwitcherConfiguration::read(m_dependencies.defaults);
    if (m_applied && *m_applied == configuration && !m_dependencies.keys.isRefused())
        return;
    m_applied = configuration;
    m_showsPreviews = configuration.previews;
    const QList<SwitcherTrigger> triggers = configuration.triggers();
    m_keys = SwitcherKeys(triggers);
    m_idle.stop();
    QList<Platform::SwitcherKeyGrab::Trigger> chords;
    for (const SwitcherTrigger& trigger : triggers)
        chords.append({trigger.keyCode, trigger.modifiers});
    m_dependencies.keys.setTriggers(chords);
    m_armed = !triggers.isEmpty();
    if (m_armed) {
        startWatchingRecency();
    } else {
        stopWatchingRecency();
        if (m_session)
            close();
    }
    emit changed();
}

void WindowSwitcherService::stop()
{
    m_dependencies.keys.setTriggers({});
    m_applied.reset();
    m_armed = false;
    stopWatchingRecency();
    if (m_session)
        close();
}

bool WindowSwitcherService::isTaken() const
{
    return m_dependencies.keys.isRefused();
}

Platform::SwitcherKeyGrab::Verdict WindowSwitcherService::received(const Platform::SwitcherKeyGrab::KeyEvent& event)
{
    const SwitcherKeys::Step step =
        m_keys.handle({switcherKindOf(event.kind), event.keyCode, event.flags, event.timestamp});
    m_lastServerTime = event.serverTime;
    if (m_keys.isOpen())
        m_idle.start();
    else
        m_idle.stop();
    if (step.intent)
        // The grab's reading of the display goes on; the intent runs after.
        QMetaObject::invokeMethod(this, [this, intent = *step.intent] { handle(intent); }, Qt::QueuedConnection);
    return {!step.drop, m_keys.isOpen()};
}

void WindowSwitcherService::handle(const SwitcherIntent& intent)
{
    switch (intent.kind) {
    case SwitcherIntent::Kind::open:
        open(intent.backwards);
        break;
    case SwitcherIntent::Kind::step:
        if (!m_session) {
            open(intent.amount < 0);
            break;
        }
        m_session->step(intent.amount);
        emit changed();
        break;
    case SwitcherIntent::Kind::key:
        key(intent.keyCode);
        break;
    case SwitcherIntent::Kind::commit:
        commit();
        break;
    case SwitcherIntent::Kind::cancel:
        close();
        break;
    case SwitcherIntent::Kind::backspace:
        if (m_session && !m_session->filter().isEmpty()) {
            m_session->setFilter(m_session->filter().chopped(1));
            emit changed();
        }
        break;
    }
}

void WindowSwitcherService::key(int64_t keyCode)
{
    if (!m_session)
        return;
    const std::optional<char32_t> typed = m_dependencies.layout.character(keyCode);
    const std::optional<QString> character =
        typed ? std::optional<QString>(QString::fromUcs4(&*typed, 1)) : std::nullopt;
    const SwitcherKeyMeaning meaning = SwitcherKeyMeaning::of(character, m_session->filter().isEmpty());
    switch (meaning.kind) {
    case SwitcherKeyMeaning::Kind::quitApp:
        quitSelectedApp();
        break;
    case SwitcherKeyMeaning::Kind::closeWindow:
        closeSelectedWindow();
        break;
    case SwitcherKeyMeaning::Kind::ignore:
        break;
    case SwitcherKeyMeaning::Kind::text:
        m_session->setFilter(m_session->filter() + meaning.text);
        emit changed();
        break;
    }
}

std::optional<qint32> WindowSwitcherService::frontmostPid() const
{
    if (const std::optional<qint32> active = m_dependencies.windows.activeProcess())
        return active;
    if (const std::optional<qint64> pid = m_dependencies.frontmost.processId())
        return qint32(*pid);
    return std::nullopt;
}

QList<SwitcherApp> WindowSwitcherService::runningApps() const
{
    QList<SwitcherApp> apps;
    for (const Platform::RunningApplication& application : m_dependencies.running.applications()) {
        if (!application.isRegular || application.pid == m_dependencies.ownPid)
            continue;
        apps.append(SwitcherApp::of(application));
    }
    return apps;
}

void WindowSwitcherService::open(bool backwards)
{
    const quint64 generation = ++m_generation;
    QElapsedTimer started;
    started.start();
    const std::optional<qint32> frontmost = frontmostPid();
    const QList<SwitcherApp> apps = m_recency.ordered(runningApps(), frontmost);
    m_elements.clear();
    // The last listing shows at once; the new one updates it in place.
    const QList<SwitcherItem> items = m_lastListing ? itemsListing(*m_lastListing, apps)
                                                    : SwitcherOrdering::items(apps, std::nullopt);
    const std::optional<SwitcherItem> initial = SwitcherState::initial(items, frontmost, backwards);
    m_session = SwitcherState(items, initial ? std::optional<QString>(initial->id()) : std::nullopt, frontmost);
    m_presented = m_lastListing.has_value();
    m_thumbnails.clear();
    m_cache.prune(now());
    // A quick press and release switches without the panel ever showing.
    QTimer::singleShot(presentAfterMs, this, [this, generation] {
        if (generation != m_generation || !m_session || m_presented)
            return;
        m_presented = true;
        emit changed();
    });
    QList<qint32> pids;
    for (const SwitcherApp& app : apps)
        pids.append(app.pid);
    m_listing->run([&windows = m_dependencies.windows, pids] { return windows.windows(pids); },
                   [this, apps, generation, started](const QHash<qint32, QList<Platform::DesktopWindow>>& windows) {
                       windowsArrived(windows, apps, generation, started.elapsed());
                   });
    Base::Log::switcher().debug("Switcher opened with {} apps", apps.size());
    emit changed();
}

void WindowSwitcherService::windowsArrived(const QHash<qint32, QList<Platform::DesktopWindow>>& windows,
                                           const QList<SwitcherApp>& apps, quint64 generation, qint64 milliseconds)
{
    if (generation != m_generation || !m_session)
        return;
    m_lastListing = windows;
    m_elements.clear();
    const QList<SwitcherItem> items = itemsListing(windows, apps);
    m_session->replaceItems(items);
    m_presented = true;
    Base::Log::switcher().info("Switcher listed {} windows in {} ms", items.size(), milliseconds);
    if (m_showsPreviews)
        captureThumbnails(items, generation);
    emit changed();
}

QList<SwitcherItem> WindowSwitcherService::itemsListing(const QHash<qint32, QList<Platform::DesktopWindow>>& windows,
                                                       const QList<SwitcherApp>& apps)
{
    SwitcherOrdering::WindowsByPid byPid;
    for (const SwitcherApp& app : apps) {
        for (const Platform::DesktopWindow& window : windows.value(app.pid)) {
            const SwitcherWindow listed{window.pid, window.index, window.title, window.isMinimised,
                                        QRectF(window.frame)};
            byPid[app.pid].append(listed);
            m_elements.insert(listed.itemID(), window.id);
        }
    }
    return SwitcherOrdering::items(apps, byPid);
}

void WindowSwitcherService::captureThumbnails(const QList<SwitcherItem>& items, quint64 generation)
{
    QList<SwitcherWindow> windows;
    for (const SwitcherItem& item : items)
        if (item.window && !item.window->isMinimized && windows.size() < picturesPerPass)
            windows.append(*item.window);
    if (windows.isEmpty())
        return;
    m_pictures->run([&system = m_dependencies.windows] { return WindowPictureSource::candidates(system); },
                    [this, windows, generation](const QList<WindowMatching::Candidate>& candidates) {
                        candidatesArrived(candidates, windows, generation);
                    });
}

void WindowSwitcherService::candidatesArrived(const QList<WindowMatching::Candidate>& candidates,
                                              const QList<SwitcherWindow>& windows, quint64 generation)
{
    const WindowPictureSource::Plan plan = WindowPictureSource::plan(windows, candidates, m_cache, now());
    // Kept pictures show at once, before any is taken again.
    if (generation == m_generation && !plan.kept.isEmpty()) {
        for (const Arrival& kept : plan.kept)
            m_thumbnails.insert(kept.itemID, kept.image);
        emit changed();
    }
    if (plan.toTake.isEmpty())
        return;
    QElapsedTimer started;
    started.start();
    m_pictures->run([&system = m_dependencies.windows,
                     toTake = plan.toTake] { return WindowPictureSource::take(system, toTake); },
                    [this, generation, started](const QList<Arrival>& arrivals) {
                        thumbnailsArrived(arrivals, generation, started.elapsed());
                    });
}

void WindowSwitcherService::thumbnailsArrived(const QList<Arrival>& arrivals, quint64 generation, qint64 milliseconds)
{
    const double at = now();
    for (const Arrival& arrival : arrivals) {
        // Cached whatever the session: the next opening shows it at once.
        m_cache.store(arrival.windowID, arrival.image, at);
        if (generation == m_generation && m_session)
            m_thumbnails.insert(arrival.itemID, arrival.image);
    }
    Base::Log::switcher().info("Switcher captured {} windows in {} ms", arrivals.size(), milliseconds);
    if (!m_prune.isActive() && m_cache.size() > 0)
        m_prune.start(int(m_cache.keptFor() * 1000));
    if (generation == m_generation)
        emit changed();
}

void WindowSwitcherService::prunePictures()
{
    // Pictures of other apps' windows never outlive their minute in memory.
    const double at = now();
    m_cache.prune(at);
    if (const std::optional<double> oldest = m_cache.oldest())
        m_prune.start(std::max(1, int(std::ceil((*oldest + m_cache.keptFor() - at) * 1000))));
}

void WindowSwitcherService::commit(const std::optional<QString>& id)
{
    if (m_session && id)
        m_session->select(*id);
    const std::optional<SwitcherItem> chosen = m_session ? m_session->selected() : std::nullopt;
    if (!chosen) {
        close();
        return;
    }
    const auto element = m_elements.constFind(chosen->id());
    const std::optional<quint64> window =
        element != m_elements.cend() ? std::optional<quint64>(*element) : std::nullopt;
    close();
    m_dependencies.windows.raise(window, chosen->app.pid, m_lastServerTime);
}

void WindowSwitcherService::close()
{
    ++m_generation;
    const bool had = m_session || m_presented || !m_thumbnails.isEmpty();
    m_session.reset();
    m_presented = false;
    m_thumbnails.clear();
    m_elements.clear();
    if (had)
        emit changed();
}

void WindowSwitcherService::select(const QString& id)
{
    if (!m_session || m_session->selectedID() == id)
        return;
    m_session->select(id);
    emit changed();
}

void WindowSwitcherService::quitSelectedApp()
{
    const std::optional<SwitcherItem> chosen = m_session ? m_session->selected() : std::nullopt;
    if (!chosen)
        return;
    for (const Platform::RunningApplication& application : m_dependencies.running.applications()) {
        if (application.pid != chosen->app.pid)
            continue;
        m_dependencies.appQuit.quit(application);
        m_session->removeApp(application.pid);
        Base::Log::switcher().notice("Switcher asked an app to quit");
        emit changed();
        return;
    }
}

void WindowSwitcherService::closeSelectedWindow()
{
    const std::optional<SwitcherItem> chosen = m_session ? m_session->selected() : std::nullopt;
    if (!chosen || !chosen->window)
        return;
    const auto element = m_elements.constFind(chosen->id());
    if (element == m_elements.cend())
        return;
    m_session->remove(chosen->id());
    m_dependencies.windows.close(*element);
    emit changed();
}

void WindowSwitcherService::startWatchingRecency()
{
    if (!m_recencyWatch.isEmpty())
        return;
    m_dependencies.windows.followActivations();
    m_dependencies.running.watch();
    if (const std::optional<qint32> front = frontmostPid())
        m_recency.touch(*front);
    for (const Platform::RunningApplication& application : m_dependencies.running.applications())
        m_runningPids.append(application.pid);
    m_recencyWatch.append(connect(&m_dependencies.windows, &Platform::WindowSystem::activated, this,
                                  [this](qint32 pid) { m_recency.touch(pid); }));
    m_recencyWatch.append(connect(&m_dependencies.running, &Platform::RunningApplications::changed, this,
                                  &WindowSwitcherService::applicationsChanged));
}

void WindowSwitcherService::stopWatchingRecency()
{
    for (const QMetaObject::Connection& connection : std::exchange(m_recencyWatch, {}))
        disconnect(connection);
}

void WindowSwitcherService::applicationsChanged()
{
    QList<qint32> running;
    for (const Platform::RunningApplication& application : m_dependencies.running.applications())
        running.append(application.pid);
    bool removed = false;
    for (qint32 pid : std::exchange(m_runningPids, running)) {
        if (running.contains(pid))
            continue;
        m_recency.forget(pid);
        if (m_session) {
            m_session->removeApp(pid);
            removed = true;
        }
    }
    if (removed)
        emit changed();
}

double WindowSwitcherService::now()
{
    return double(QDateTime::currentMSecsSinceEpoch()) / 1000;
}

} // namespace Features::WindowSwitcher
