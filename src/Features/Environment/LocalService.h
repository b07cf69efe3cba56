#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Features::Environment {

// A well-known local development service: whether it runs, and who can start
// and stop it.
struct LocalService {
    enum class Status { running, stopped, notInstalled };

    struct Management {
        enum class Kind { homebrew, homebrewAsRoot, unknown };
        Kind kind = Kind::unknown;
        QString formula = {}; // as brew lists it; empty for unknown

        bool operator==(const Management&) const = default;
    };

    QString id = {};
    QString name = {};
    QList<quint16> ports = {};
    QStringList processNames = {};
    QStringList formulaStems = {};
    Status status = Status::notInstalled;
    Management management = {};
    std::optional<quint16> listeningPort = {};

    bool operator==(const LocalService&) const = default;
};

} // namespace Features::Environment
