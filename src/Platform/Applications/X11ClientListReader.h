#pragma once

#include "Platform/Applications/RunningApplication.h"
#include "Platform/Desktop/AppIdentity.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <memory>

namespace Platform::Linux {

class X11DisplayConnection;

// Reads the window manager's client list (_NET_CLIENT_LIST) of an X display
// into running applications: the windows grouped by their process
// (_NET_WM_PID, processes of this user only), each named through
// AppIdentity. Windows without a process are passed over. One thread at a
// time; it keeps its own connection and the names it worked out.
class X11ClientListReader {
public:
    X11ClientListReader(QByteArray displayName, QStringList applicationFolders, QString procRoot);
    ~X11ClientListReader();
    X11ClientListReader(const X11ClientListReader&) = delete;
    X11ClientListReader& operator=(const X11ClientListReader&) = delete;

    // Empty when the display cannot be reached or has no window manager.
    QList<RunningApplication> read();

private:
    struct WindowFacts;

    QList<quint32> clientWindows();
    QList<WindowFacts> factsOf(const QList<quint32>& windows);
    std::optional<AppIdentity> identityOf(const WindowFacts& window, qint32 pid);
    std::optional<QString> entryFileOf(const QString& identifier) const;
    bool belongsToThisUser(qint32 pid) const;

    std::unique_ptr<X11DisplayConnection> m_display;
    QStringList m_applicationFolders;
    QString m_proc;
    QHash<QString, std::optional<AppIdentity>> m_identities;
};

} // namespace Platform::Linux
