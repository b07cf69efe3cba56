#pragma once

#include "Features/Docker/DockerContainer.h"

#include <QHash>
#include <QList>

namespace Features::Docker {

// What the docker client prints, read: JSON lines of its listing and stats,
// its ports column and its error text.
class DockerOutput {
public:
    struct Usage {
        QString memory = {};
        QString cpu = {};
        bool operator==(const Usage&) const = default;
    };

    // Running containers first, then by name (plain order, stable).
    static QList<DockerContainer> containers(const QByteArray& output);
    // Keyed by the first 12 characters of the container's id.
    static QHash<QString, Usage> stats(const QByteArray& output);
    // Each published host port once, in order: "8080, 5432".
    static QString compactPorts(const QString& column);
    // One sentence for the person from the client's error text.
    static QString explain(const QString& errorText);
    // Fills memory and cpu of the containers a reading names.
    static void applyStats(QList<DockerContainer>& containers, const QHash<QString, Usage>& usage);
};

} // namespace Features::Docker
