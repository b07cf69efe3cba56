#pragma once

#include <QByteArray>
#include <QObject>

struct xcb_connection_t;
class QSocketNotifier;

namespace UI {

// Tells when a system tray may have appeared, without polling: an X11 tray
// claims the _NET_SYSTEM_TRAY_S<screen> selection and announces it to the
// root window (the MANAGER message), and a StatusNotifier host registers
// org.kde.StatusNotifierWatcher on the session bus. Whoever listens asks the
// status item again whether it can show.
class TrayHostWatcher : public QObject {
    Q_OBJECT
public:
    // `displayName` empty: the X11 side stays off.
    explicit TrayHostWatcher(const QByteArray& displayName, QObject* parent = nullptr);
    ~TrayHostWatcher() override;

signals:
    void trayMayHaveAppeared();

private:
    void watchX11(const QByteArray& displayName);
    void watchStatusNotifierHost();
    void readX11Events();

    xcb_connection_t* m_connection = nullptr;
    QSocketNotifier* m_notifier = nullptr;
    uint32_t m_managerAtom = 0;
    uint32_t m_selectionAtom = 0;
};

} // namespace UI
