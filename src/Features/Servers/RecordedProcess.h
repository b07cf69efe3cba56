#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <optional>

namespace Features::Servers {

// One ssh of ours as the pid file keeps it: its id and its arguments
// without the program, so the next launch can tell it from a stranger.
struct RecordedProcess {
    qint32 pid = 0;
    QStringList arguments = {};

    // A command line of ssh (its first item "ssh" or ending in "/ssh") with
    // exactly the recorded arguments after it.
    bool matches(const QStringList& launchArguments) const;

    QJsonObject toJson() const;
    static std::optional<RecordedProcess> fromJson(const QJsonObject& object);

    bool operator==(const RecordedProcess&) const = default;
};

} // namespace Features::Servers
