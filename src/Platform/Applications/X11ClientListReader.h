#pragma once

#include "Platform/Applications/RunningApplication.h"
#include "Platform/Desktop/AppIdentity.h"
#include "Platform/Desktop/Windows/X11ClientPids.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QStringList>

#include <memory>

namespace Platform::Linux {

class X11DisplayConnection;

// Reads the window manager's client list (_NET_CLIENT_LIST) of an X display
// into running applications: the windows grouped by their process
// (_NET_WM_PID, processes of this user only), each named through
// AppIdentity, with the icon its first window gives itself. Windows without
// a process are passed over. One thread at a time; it keeps its own
// connection, the names it worked out and the icons it read.
class X11ClientListReader {
public:
    X11ClientListReader(QByteArray displayName, QStringList applicationFolders, QString procRoot);
    ~X11ClientListReader();
    X11ClientListReader(const X11ClientListReader&) = delete;
    X11ClientListReader& operator=(const X11ClientListReader&) = delete;

    // Empty when the display cannot be reached or has no window manager.
    QList<RunningApplication> read();

    // Icons are kept at the size the switcher draws its biggest (56 points)
    // at a scale of 2.
    static constexpr int iconSide = 112;

private:
    struct WindowFacts;

    QList<quint32> clientWindows();
    QList<WindowFacts> factsOf(const QList<quint32>& windows);
    std::optional<AppIdentity> identityOf(const WindowFacts& window, qint32 pid);
    std::optional<QString> entryFileOf(const QString& identifier) const;
    bool belongsToThisUser(qint32 pid) const;
    void readWindowIcons(QList<RunningApplication>& applications);

    std::unique_ptr<X11DisplayConnection> m_display;
    X11ClientPids m_pids;
    QStringList m_applicationFolders;
    QString m_proc;
    QHash<QString, std::optional<AppIdentity>> m_identities;
    QHash<quint64, QImage> m_windowIcons;
};

} // namespace Platform::Linux
