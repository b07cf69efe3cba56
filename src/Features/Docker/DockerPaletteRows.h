#pragma once

#include "Features/Docker/DockerClient.h"
#include "Features/Docker/DockerListing.h"
#include "Shell/Palette/Action.h"

#include <QList>

#include <functional>

namespace Features::Docker {

// The palette's rows for a docker query: one per container the filter
// keeps, or one notice saying why there is none. Plain builders.
class DockerPaletteRows {
public:
    struct Hooks {
        std::function<void(DockerClient::Command, const DockerContainer&)> run = {};
        std::function<void(const DockerContainer&)> showLog = {};
    };

    static QList<Shell::Action> rows(const DockerListing& listing, const QString& filter, const Hooks& hooks);
    // A row that only says something: it cannot run.
    static Shell::Action notice(const QString& title, const QString& detail);
    static Shell::Action row(const DockerContainer& container, const Hooks& hooks);
    // "Running · :8080 · shop · nginx:latest".
    static QString subtitle(const DockerContainer& container);
};

} // namespace Features::Docker
