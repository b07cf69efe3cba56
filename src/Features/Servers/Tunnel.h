#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace Features::Servers {

// One stored ssh port forward through one of the person's servers.
struct Tunnel {
    enum class Kind { local, remote, dynamic };

    QUuid id = {};
    QUuid serverID = {};
    QString name = {};
    Kind kind = Kind::local;
    qint64 localPort = 0;
    QString targetHost = {};
    qint64 remotePort = 0;
    bool startsAtLaunch = false;

    static QList<Kind> allKinds() { return {Kind::local, Kind::remote, Kind::dynamic}; }
    static QString kindName(Kind kind);
    static std::optional<Kind> kindNamed(const QString& name);

    // "localhost:15432 → db:5432", "server:8080 → localhost:3000 here",
    // "SOCKS on localhost:1080".
    QString summary() const;
    // The first thing that keeps it from being saved or started.
    std::optional<QString> problem() const;
    // Letters, marks, digits and ". - _ [ ] :" only, 1 to 253 characters,
    // not beginning with "-": a name or an address ssh reads as one.
    static bool isPlainHost(const QString& host);

    // Every member required, of its kind; "kind" one of the three names.
    QJsonObject toJson() const;
    static std::optional<Tunnel> fromJson(const QJsonObject& object);

    bool operator==(const Tunnel&) const = default;
};

} // namespace Features::Servers
