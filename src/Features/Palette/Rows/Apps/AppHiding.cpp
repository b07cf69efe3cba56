#include "Features/Palette/Rows/Apps/AppHiding.h"

#include "Platform/Applications/RunningApplications.h"
#include "Platform/Desktop/Windows/WindowSystem.h"

namespace Features::Palette {

AppHiding::AppHiding(Platform::WindowSystem& windows, Platform::RunningApplications& running, qint64 ownPid)
    : m_windows(windows)
    , m_running(running)
    , m_ownPid(ownPid)
{
}

void AppHiding::hideApp(qint64 pid)
{
    if (pid == m_ownPid)
        return;
    QList<qint32> pids{qint32(pid)};
    const QList<Platform::RunningApplication> apps = m_running.applications();
    std::optional<QString> identifier;
    for (const Platform::RunningApplication& app : apps)
        if (app.pid == pid)
            identifier = app.identifier;
    if (identifier) {
        for (const Platform::RunningApplication& app : apps)
            if (app.identifier == identifier && app.pid != pid && app.pid != m_ownPid)
                pids.append(app.pid);
    }
    hide(pids);
}

void AppHiding::hideOthers(std::optional<qint64> except)
{
    const QList<Platform::RunningApplication> apps = m_running.applications();
    // The app in front is all of its processes, as hiding it is.
    std::optional<QString> kept;
    for (const Platform::RunningApplication& app : apps)
        if (except && app.pid == *except)
            kept = app.identifier;
    QList<qint32> pids;
    for (const Platform::RunningApplication& app : apps) {
        const bool front = except && (app.pid == *except || (kept && app.identifier == kept));
        if (app.isRegular && app.pid != m_ownPid && !front)
            pids.append(app.pid);
    }
    hide(pids);
}

void AppHiding::hide(const QList<qint32>& pids)
{
    if (pids.isEmpty())
        return;
    Platform::WindowSystem& windows = m_windows;
    m_work.run([&windows, pids] { return windows.windows(pids); },
               [this](const QHash<qint32, QList<Platform::DesktopWindow>>& listed) {
                   for (const QList<Platform::DesktopWindow>& list : listed)
                       for (const Platform::DesktopWindow& window : list) {
                           // Already minimised by the person: theirs, not ours to show later.
                           if (window.isMinimised || m_hidden.contains(window.id))
                               continue;
                           m_windows.minimise(window.id);
                           m_hidden.insert(window.id, window.pid);
                       }
               });
}

void AppHiding::showAll()
{
    if (m_hidden.isEmpty())
        return;
    QList<qint32> pids;
    for (qint32 pid : std::as_const(m_hidden))
        if (!pids.contains(pid))
            pids.append(pid);
    Platform::WindowSystem& windows = m_windows;
    m_work.run([&windows, pids] { return windows.windows(pids); },
               [this](const QHash<qint32, QList<Platform::DesktopWindow>>& listed) {
                   QHash<quint64, qint32> stillHidden;
                   for (const QList<Platform::DesktopWindow>& list : listed)
                       for (const Platform::DesktopWindow& window : list)
                           if (window.isMinimised && m_hidden.contains(window.id))
                               stillHidden.insert(window.id, window.pid);
                   // Windows gone, or shown again meanwhile, are forgotten.
                   m_hidden.clear();
                   for (auto it = stillHidden.cbegin(); it != stillHidden.cend(); ++it)
                       m_windows.mapBack(it.key());
               });
}

} // namespace Features::Palette
