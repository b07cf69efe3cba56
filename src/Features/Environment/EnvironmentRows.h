#pragma once

#include "Features/Environment/BrewServicesReader.h"
#include "Features/Environment/LocalService.h"
#include "Features/Environment/PathEntry.h"
#include "Features/Environment/ToolVersion.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace Features::Environment {

// What each row of the environment page says, from the service's state:
// plain values the page draws and tests read.
class EnvironmentRows {
public:
    struct ToolRow {
        enum class Version { number, installed, notFound };
        QString name = {};
        Version version = Version::notFound;
        QString versionText = {};
        QString path = {}; // the home folder as "~"; empty when not found
        QString help = {}; // what the tool printed
        bool canCopy = false;
        bool canReveal = false;
        bool operator==(const ToolRow&) const = default;
    };
    struct Badge {
        QString word = {};
        bool serious = false;
        bool operator==(const Badge&) const = default;
    };
    struct PathRow {
        QString position = {};
        QString text = {};
        bool dimmed = false; // the entry has an issue
        QList<Badge> badges = {};
        bool operator==(const PathRow&) const = default;
    };
    struct PathHeader {
        QString summary = {};
        bool warning = false;
        QString count = {};
        bool operator==(const PathHeader&) const = default;
    };
    struct ServiceRow {
        enum class Trailing { note, progress, buttons };
        QString name = {};
        bool running = false;
        QString state = {};
        QString port = {}; // "port 5432", or empty
        Trailing trailing = Trailing::note;
        QString note = {};
        QList<BrewServicesReader::Command> buttons = {};
        bool buttonsEnabled = true;
        bool operator==(const ServiceRow&) const = default;
    };

    // The warnings above every mode, the fallback one first.
    static QStringList warnings(bool usedFallbackPath, const std::optional<QString>& lastError);
    // `home` as "~" wherever it is a whole leading part of a path.
    static QString abbreviatingHome(const QString& text, const QString& home);

    static ToolRow tool(const ToolVersion& tool, const QString& home);
    static PathHeader pathHeader(const QList<PathEntry>& entries);
    static PathRow path(const PathEntry& entry, const QString& home);
    static ServiceRow service(const LocalService& service, const std::optional<QString>& busyServiceID);
    // The sentence for a service we leave alone; empty for one brew runs for us.
    static QString refusal(LocalService::Management::Kind management);

    static QString emptyServices();
    static QString pathFootnote();
    static QString servicesFootnote();
};

} // namespace Features::Environment
