#pragma once

#include "Platform/Desktop/MprisPlayers.h"

#include <QDBusConnection>
#include <QHash>

#include <memory>


class QDBusServiceWatcher;

namespace Platform::Linux {

class MprisPlayerWatch;

// MPRIS over the session bus: plain method calls, two seconds each; a
// refusal is the bus's AccessDenied, anything else unanswered is silence.
// Whether a player runs is followed from the bus's notices of its name
// coming and going, after one question each, asked without waiting where
// the player was followed first; only a name never followed waits once.
// Every player on the bus is followed once `players` is first asked: its
// Identity and DesktopEntry asked when its name gets an owner, its status
// heard as it changes.
class SessionMprisPlayers : public MprisPlayers {
public:
    SessionMprisPlayers();
    explicit SessionMprisPlayers(QDBusConnection bus);
    ~SessionMprisPlayers() override;

    bool isRunning(const QString& busName) override;
    void follow(const QStringList& busNames) override;
    void call(const QString& busName, const QString& method, Done done) override;
    void read(const QString& busName, Done done) override;
    QList<Player> players() override;

    // The player's GetAll answer as a reading: its status and its metadata,
    // whether that came marshalled or as a map.
    static Reply replyOf(const QVariantMap& properties);
    // The player's own GetAll answer (org.mpris.MediaPlayer2) as its
    // Identity (capped) and DesktopEntry; texts only, else left empty.
    static void identify(Player& player, const QVariantMap& properties);

private:
    void followAll();
    void appeared(const QString& busName);
    void gone(const QString& busName);
    void heard(const QString& busName, const QString& status);

    QDBusConnection m_bus;
    std::unique_ptr<QDBusServiceWatcher> m_watcher;
    QHash<QString, bool> m_running;
    bool m_followsAll = false;
    std::unique_ptr<QDBusServiceWatcher> m_allWatcher;
    QHash<QString, Player> m_players;
    QHash<QString, MprisPlayerWatch*> m_watches;
    // Which appearance of each name an answer belongs to: one that comes
    // from an earlier owner is dropped.
    QHash<QString, quint64> m_appearances;
    quint64 m_appeared = 0;
    quint64 m_plays = 0;
};

} // namespace Platform::Linux
