#pragma once

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace Features::Sound {

// Which running app owns a process that plays sound: the app itself; the
// app whose id, followed by a dot, begins the process's own id (the longest
// such); the app the desktop launched it as; else the first of up to six
// ancestors that is an app. Only apps with windows of their own count.
class AudioProcessOwnership {
public:
    struct World {
        // The running apps with windows of their own: pid to desktop id.
        QHash<qint32, QString> applications;
        // A process's own id (its desktop id or the id it gave the server).
        std::function<std::optional<QString>(qint32 pid)> ownIdentifier;
        // The desktop entry that launched the process, by its systemd unit first.
        std::function<std::optional<QString>(qint32 pid)> launchedAs;
        std::function<std::optional<qint32>(qint32 pid)> parent;
    };

    static std::optional<QString> owner(qint32 pid, const World& world);

    static constexpr int ancestorsAsked = 6;
};

} // namespace Features::Sound
