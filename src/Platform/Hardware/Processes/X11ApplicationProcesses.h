#pragma once

#include "Platform/Hardware/Processes/ApplicationProcesses.h"

#include <QByteArray>
#include <QHash>
#include <QStringList>

#include <memory>

struct xcb_connection_t;

namespace Platform::Linux {

class X11DisplayConnection;

// Regular applications are the processes of this user that own a window in
// the window manager's client list (_NET_CLIENT_LIST, through _NET_WM_PID),
// named as AppIdentity names them; their times come from /proc/<pid>/stat.
// Without an X display there are none.
class X11ApplicationProcesses : public ApplicationProcesses {
public:
    X11ApplicationProcesses();
    X11ApplicationProcesses(QByteArray displayName, QString procRoot, QStringList applicationFolders);
    ~X11ApplicationProcesses() override;
    X11ApplicationProcesses(const X11ApplicationProcesses&) = delete;
    X11ApplicationProcesses& operator=(const X11ApplicationProcesses&) = delete;

    QList<Application> regularApplications() override;
    std::optional<quint64> cpuTime(qint32 pid) override;

private:
    bool connectToDisplay();
    quint32 internedAtom(const char* name);
    QList<quint32> clientWindows();
    std::optional<qint32> processOf(quint32 window, quint32 pidAtom);
    std::optional<QString> nameOf(quint32 window, qint32 pid);
    bool belongsToThisUser(qint32 pid) const;

    // The application a listed window belongs to, if any of this user's.
    std::optional<Application> ownerOf(quint32 window, quint32 pidAtom);

    std::unique_ptr<X11DisplayConnection> m_display;
    QString m_proc;
    QStringList m_applicationFolders;
    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
    // A window keeps its process and class for its life, so each listed
    // window is asked about once.
    QHash<quint32, std::optional<Application>> m_owners;
};

} // namespace Platform::Linux
