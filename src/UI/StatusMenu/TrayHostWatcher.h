#pragma once

#include <QByteArray>
#include <QObject>

struct xcb_connection_t;
class QSocketNotifier;

namespace UI {

// Tells when an X11 system tray may have appeared, without polling: a tray
// claims the _NET_SYSTEM_TRAY_S<screen> selection and announces it to the
// root window (the MANAGER message). Whoever listens asks the status item
// again whether it can show. A StatusNotifier host on D-Bus is not watched:
// Qt decides once per process whether to use one, so a host that registers
// later could not take the icon anyway.
class TrayHostWatcher : public QObject {
    Q_OBJECT
public:
    // `displayName` empty: nothing is watched.
    explicit TrayHostWatcher(const QByteArray& displayName, QObject* parent = nullptr);
    ~TrayHostWatcher() override;

signals:
    void trayMayHaveAppeared();

private:
    void watchX11(const QByteArray& displayName);
    void readX11Events();

    xcb_connection_t* m_connection = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    uint32_t m_managerAtom = 0;
    uint32_t m_selectionAtom = 0;
};

} // namespace UI
