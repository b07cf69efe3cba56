#pragma once

#include "Platform/Desktop/Notifications/NotificationSource.h"

#include <QString>

#include <memory>

namespace Platform::Linux {

class BusMonitorRun;

// Notify calls seen on the session bus by a connection of its own, made a
// monitor (org.freedesktop.DBus.Monitoring.BecomeMonitor) for those calls
// alone: the bus hands it nothing else, and it sends nothing once it
// watches, since a monitor that sends is cut off. Its own thread
// ("com.tessary.app.notifications.ax") waits on the bus; each call is read
// there and handed to the GUI thread.
class BusNotificationMonitor : public NotificationSource {
    Q_OBJECT
public:
    // An empty address means the session bus of the environment.
    explicit BusNotificationMonitor(QString address = {}, QObject* parent = nullptr);
    ~BusNotificationMonitor() override;

    void start() override;
    void stop() override;
    bool isWatching() const override { return m_watching; }

    // The one rule the monitor asks for.
    static const char* matchRule();

private:
    void arrived(quint64 run, std::optional<bool> attached, const NotifyCall& call);

    QString m_address;
    quint64 m_runNumber = 0;
    bool m_watching = false;
    std::unique_ptr<BusMonitorRun> m_run;
};

} // namespace Platform::Linux
