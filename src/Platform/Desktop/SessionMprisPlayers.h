#pragma once

#include "Platform/Desktop/MprisPlayers.h"

#include <QDBusConnection>
#include <QHash>

#include <memory>

class QDBusServiceWatcher;

namespace Platform::Linux {

// MPRIS over the session bus: plain method calls, two seconds each; a
// refusal is the bus's AccessDenied, anything else unanswered is silence.
// Whether a player runs is followed from the bus's notices of its name
// coming and going, after one question each, asked without waiting where
// the player was followed first; only a name never followed waits once.
class SessionMprisPlayers : public MprisPlayers {
public:
    SessionMprisPlayers();
    explicit SessionMprisPlayers(QDBusConnection bus);
    ~SessionMprisPlayers() override;

    bool isRunning(const QString& busName) override;
    void follow(const QStringList& busNames) override;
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
