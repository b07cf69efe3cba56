#pragma once

#include "Platform/Desktop/MprisPlayers.h"

#include <QDBusConnection>

namespace Platform::Linux {

// MPRIS over the session bus: plain method calls, two seconds each; a
// refusal is the bus's AccessDenied, anything else unanswered is silence.
class SessionMprisPlayers : public MprisPlayers {
public:
    SessionMprisPlayers();
    explicit SessionMprisPlayers(QDBusConnection bus);

    bool isRunning(const QString& busName) override;
    void call(const QString& busName, const QString& method, Done done) override;
    void read(const QString& busName, Done done) override;

    // The player's GetAll answer as a reading: its status and its metadata,
    // whether that came marshalled or as a map.
    static Reply replyOf(const QVariantMap& properties);

private:
    QDBusConnection m_bus;
};

} // namespace Platform::Linux
