#pragma once

#include "Platform/Desktop/MprisPlayers.h"

#include <QDBusConnection>
#include <QHash>

#include <memory>

class QDBusServiceWatcher;

namespace Platform::Linux {

// MPRIS over the session bus: plain method calls, two seconds each; a
// refusal is the bus's AccessDenied, anything else unanswered is silence.
// Whether a player runs is asked of the bus once per name; after that the
// bus's notices of the name coming and going keep the answer, so asking
// again never waits on the bus.
class SessionMprisPlayers : public MprisPlayers {
public:
    SessionMprisPlayers();
    explicit SessionMprisPlayers(QDBusConnection bus);
    ~SessionMprisPlayers() override;

    bool isRunning(const QString& busName) override;
    void call(const QString& busName, const QString& method, Done done) override;
    void read(const QString& busName, Done done) override;

    // The player's GetAll answer as a reading: its status and its metadata,
    // whether that came marshalled or as a map.
    static Reply replyOf(const QVariantMap& properties);

private:
    QDBusConnection m_bus;
    std::unique_ptr<QDBusServiceWatcher> m_watcher;
    QHash<QString, bool> m_running;
};

} // namespace Platform::Linux
