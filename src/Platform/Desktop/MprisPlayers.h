#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace Platform {

// Media players on the session bus, by their MPRIS bus names: whether one
// runs, a Player method called, and its status and metadata read. Each
// answer comes once, on the GUI thread, within a bound. GUI thread.
class MprisPlayers {
public:
    struct Reply {
        enum class Outcome { answered, refused, silent };
        Outcome outcome = Outcome::silent;
        // PlaybackStatus and Metadata, when read.
        QString status = {};
        QVariantMap metadata = {};
    };
    using Done = std::function<void(Reply)>;

    // One org.mpris.MediaPlayer2.* name on the bus, as followed.
    struct Player {
        // An Identity is shown as the player's name: at most this long.
        static constexpr qsizetype longestIdentity = 256;

        QString busName;
        // Its Identity and DesktopEntry; empty until answered, or not given.
        // A name that passes to another program is read again.
        QString identity = {};
        QString desktopEntry = {};
        // PlaybackStatus as last heard.
        QString status = {};
        // Grows each time some player is heard to start playing; 0 for a
        // player never heard playing. The larger played more recently.
        quint64 lastPlayed = 0;

        bool operator==(const Player&) const = default;
    };

    static inline const QString busNamePrefix = QStringLiteral("org.mpris.MediaPlayer2.");

    virtual ~MprisPlayers() = default;

    virtual bool isRunning(const QString& busName) = 0;
    // Starts following whether these players run, without waiting on the
    // bus, so that `isRunning` can answer from what it followed.
    virtual void follow(const QStringList& busNames) = 0;
    // Every player on the bus now, by bus name; the first call starts
    // following them without waiting, so it may answer short at first.
    virtual QList<Player> players() = 0;
    // "PlayPause", "Next" or "Previous".
    virtual void call(const QString& busName, const QString& method, Done done) = 0;
    virtual void read(const QString& busName, Done done) = 0;
};

} // namespace Platform
