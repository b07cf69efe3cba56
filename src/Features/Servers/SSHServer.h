#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace Features::Servers {

// One saved SSH server: what the person calls it, where it is and what ssh
// needs to reach it. Values are kept as typed; the checks and the commands
// trim where they must. No password is ever part of it.
struct SSHServer {
    QUuid id = {};
    QString name = {};
    QString host = {};
    std::optional<QString> user = {};
    std::optional<qint64> port = {};
    std::optional<QString> identityFile = {};
    std::optional<QString> jumpHost = {};
    std::optional<QDateTime> lastConnected = {};

    // A new id, an empty name and host, nothing else.
    static SSHServer blank();

    bool isUsable() const { return !problem(); }
    // "A name is needed.", "A host is needed." or the port's range, in that order.
    std::optional<QString> problem() const;
    // user@host:port as stored, the port left out when it is 22 or none.
    QString destinationDescription() const;

    // Optional members are left out when none; dates as ISO 8601 whole
    // seconds in UTC with "Z".
    QJsonObject toJson() const;
    // Nothing when a required member is missing or any member has the wrong
    // kind; null reads as none.
    static std::optional<SSHServer> fromJson(const QJsonObject& object);

    static bool isPortInRange(qint64 port) { return port >= 1 && port <= 65535; }

    bool operator==(const SSHServer&) const = default;
};

} // namespace Features::Servers
