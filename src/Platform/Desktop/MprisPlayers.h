#pragma once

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

    virtual ~MprisPlayers() = default;

    virtual bool isRunning(const QString& busName) = 0;
    // Starts following whether these players run, without waiting on the
    // bus, so that `isRunning` can answer from what it followed.
    virtual void follow(const QStringList& busNames) = 0;
    // "PlayPause", "Next" or "Previous".
    virtual void call(const QString& busName, const QString& method, Done done) = 0;
    virtual void read(const QString& busName, Done done) = 0;
};

} // namespace Platform
