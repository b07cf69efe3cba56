#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QList>
#include <QMutex>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

class QThread;

// A desktop notification server on a test's bus: it answers Notify with a
// fresh id (or the one replaced), and the capability and information
// questions notify-send asks, and shows nothing. Like KDE's it takes
// inhibitions (Inhibit, UnInhibit and the Inhibited property).
class StandInNotificationServer : public QDBusVirtualObject {
public:
    explicit StandInNotificationServer(const QString& address);
    ~StandInNotificationServer() override;

    // One Notify call as it arrived.
    struct Notified {
        uint replacesId = 0;
        QString summary;
        QString body;
    };

    bool isServing() const { return m_serving; }
    const QList<Notified>& notified() const { return m_notified; }
    // What GetCapabilities answers; "body" and "body-markup" at first.
    void setCapabilities(const QStringList& capabilities) { m_capabilities = capabilities; }
    int capabilityQuestions() const { return m_capabilityQuestions; }
    int notifyCount() const { return m_notifyCount; }
    // Every call it answered, whatever its interface.
    int callCount() const { return m_callCount; }
    // The reasons of the inhibitions held now.
    QStringList inhibitions() const;
    // From now on it answers on a thread of its own, so the code under test
    // may block on a call to it.
    void serveFromOwnThread();

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    // Runs notify-send on the bus with `arguments`, serving the bus meanwhile;
    // false when it did not finish in time or failed.
    static bool notifySend(const QString& address, const QStringList& arguments);

private:
    void inhibitionCall(const QDBusMessage& message, const QDBusConnection& connection);

    QString m_connectionName;
    QDBusConnection m_connection{QString()};
    bool m_serving = false;
    int m_notifyCount = 0;
    int m_callCount = 0;
    int m_capabilityQuestions = 0;
    uint m_nextId = 1;
    QList<Notified> m_notified;
    QStringList m_capabilities{QStringLiteral("body"), QStringLiteral("body-markup")};
    mutable QMutex m_inhibitionLock;
    QList<std::pair<uint, QString>> m_inhibitions;
    std::unique_ptr<QThread> m_thread;
};
