#pragma once

#include "Features/Docker/DockerContainer.h"

#include <QList>

namespace Features::Docker {

// One listing of the containers, or why there is none.
struct DockerListing {
    enum class Kind { containers, notRunning, notInstalled };
    Kind kind = Kind::notInstalled;
    QList<DockerContainer> containers = {};
    QString reason = {}; // the sentence to show when not running

    bool operator==(const DockerListing&) const = default;
};

} // namespace Features::Docker
