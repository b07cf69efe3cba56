#pragma once

#include <QObject>

class QDBusConnection;
class QDBusServiceWatcher;

namespace Platform::Linux {

// Whether NetworkManager said anything changed since it was last asked: a
// property of any of its objects, or the service itself coming or going.
// Without a bus to listen on, every question counts as a change, so callers
// fall back on asking each time.
class NetworkManagerChanges : public QObject {
    Q_OBJECT
public:
    NetworkManagerChanges();
    ~NetworkManagerChanges() override;

    // True at first and after any change since the last call; starts
    // listening on `bus` the first time.
    bool take(const QDBusConnection& bus);

signals:
    // A change came while listening.
    void announced();

private slots:
    void changed();

private:
    bool listen(const QDBusConnection& bus);

    QDBusServiceWatcher* m_owner = nullptr;
    bool m_listening = false;
    bool m_changed = true;
};

} // namespace Platform::Linux
