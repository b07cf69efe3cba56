#pragma once

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QVariantList>

#include <atomic>

// A desktop service on a test's bus, under every path: it answers the
// methods it is given, by member name, and any other call with an empty
// reply, or, once stalled, takes every call and never replies, as a daemon
// stopped with SIGSTOP does. Served from the thread it was moved to, so
// code under test may block on it.
class StandInPeer : public QDBusVirtualObject {
public:
    void answer(const QString& member, const QVariantList& arguments);
    void stall() { m_stalled = true; }
    bool isStalled() const { return m_stalled; }
    // Calls that reached it, whatever their interface.
    int callCount() const { return m_calls; }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    mutable QMutex m_mutex;
    QHash<QString, QVariantList> m_answers;
    std::atomic<bool> m_stalled = false;
    std::atomic<int> m_calls = 0;
};
