#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QTimer>

class QDBusServiceWatcher;

namespace Platform::Linux {

// Whether the session's StatusNotifierWatcher answers, asked without
// waiting: Qt's tray icon asks it the same question on the GUI thread with
// D-Bus's long default timeout, so the icon is made only once it has
// answered (or there is no watcher, which Qt then learns from the bus at
// once). A watcher that says nothing by the deadline is taken as no tray for
// now; its late answer, or a new watcher's, still tells.
class StatusNotifierWatcherProbe : public QObject {
    Q_OBJECT
public:
    static constexpr int deadlineMs = 2000;

    explicit StatusNotifierWatcherProbe(QDBusConnection bus, QObject* parent = nullptr);

    // The watcher answered, or there is none.
    bool hasAnswered() const { return m_answered; }
    // Answered, or the deadline passed first.
    bool isSettled() const { return m_answered || m_pastDeadline; }

signals:
    void answered();
    // The deadline passed with the watcher silent.
    void silent();

private:
    void ask();

    QDBusConnection m_bus;
    QDBusServiceWatcher* m_owners = nullptr;
    QTimer m_deadline;
    bool m_answered = false;
    bool m_pastDeadline = false;
    bool m_asking = false;
};

} // namespace Platform::Linux
