#pragma once

#include "Platform/Applications/RunningApplications.h"

#include <QByteArray>
#include <QStringList>

#include <memory>

class QSocketNotifier;

namespace Base {
class QueuedWork;
}

namespace Platform::Linux {

class X11ClientListReader;
class X11DisplayConnection;

// The running applications of an X11 desktop: the root window's
// _NET_CLIENT_LIST is read again on a queue of its own each time the window
// manager changes it (a PropertyNotify; nothing polls), and quitting sends
// _NET_CLOSE_WINDOW for each window that takes WM_DELETE_WINDOW, as a pager
// acting for the person.
// Without an X display there are none.
class X11RunningApplications : public RunningApplications {
    Q_OBJECT
public:
    explicit X11RunningApplications(QObject* parent = nullptr);
    X11RunningApplications(QByteArray displayName, QStringList applicationFolders, QObject* parent = nullptr);
    ~X11RunningApplications() override;

    void watch() override;
    QList<RunningApplication> applications() const override { return m_applications; }
    void close(const QList<quint64>& windows) override;

private:
    bool followRootWindow();
    void readEvents();
    void readClientList();

    std::unique_ptr<X11DisplayConnection> m_display;
    std::shared_ptr<X11ClientListReader> m_reader;
    std::unique_ptr<Base::QueuedWork> m_reads;
    QSocketNotifier* m_notifier = nullptr;
    uint32_t m_clientListAtom = 0;
    bool m_watching = false;
    QList<RunningApplication> m_applications;
};

} // namespace Platform::Linux
