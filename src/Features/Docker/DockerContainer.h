#pragma once

#include <QString>

#include <optional>

namespace Features::Docker {

// One container as the person's docker client lists it.
struct DockerContainer {
    QString id = {};
    QString name = {};
    QString image = {};
    QString state = {}; // lower case; "running" for a running one
    QString status = {};
    QString ports = {}; // published host ports, "8080, 5432"
    std::optional<QString> project = {}; // its compose project
    std::optional<QString> memory = {};  // from a stats reading, as printed
    std::optional<QString> cpu = {};

    bool operator==(const DockerContainer&) const = default;
};

} // namespace Features::Docker
