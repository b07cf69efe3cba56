#pragma once

#include "Base/Threads/QueuedWork.h"

#include <QHash>
#include <QList>
#include <QtGlobal>

#include <optional>

namespace Platform {
class RunningApplications;
class WindowSystem;
} // namespace Platform

namespace Features::Palette {

// Hides apps by minimising each of their windows, as the window manager's
// iconify does, and shows again only the windows it minimised itself this
// session: a window the person minimised stays where they put it. Windows are
// listed on a queue (the listing waits on the display server); the window
// manager is asked on the GUI thread.
class AppHiding {
public:
    AppHiding(Platform::WindowSystem& windows, Platform::RunningApplications& running, qint64 ownPid);

    // Every process of the app this one belongs to.
    void hideApp(qint64 pid);
    // Every regular app but this one and the one given.
    void hideOthers(std::optional<qint64> except);
    void showAll();

    // The windows minimised here and not yet shown again, with their process.
    const QHash<quint64, qint32>& hidden() const { return m_hidden; }
    bool isBusy() const { return m_work.isBusy(); }

private:
    void hide(const QList<qint32>& pids);

    Platform::WindowSystem& m_windows;
    Platform::RunningApplications& m_running;
    qint64 m_ownPid;
    QHash<quint64, qint32> m_hidden;
    Base::QueuedWork m_work{QStringLiteral("com.tessary.app.hideApps")};
};

} // namespace Features::Palette
