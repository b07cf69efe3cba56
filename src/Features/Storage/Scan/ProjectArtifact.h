#pragma once

#include "Features/Storage/Scan/ProjectArtifactKind.h"

#include <QDateTime>
#include <QString>

namespace Features::Storage {

// A build-output folder found in a project, once measured.
struct ProjectArtifact {
    QString path;
    ProjectArtifactKind kind = ProjectArtifactKind::nodeModules;
    QString projectName; // the folder that holds it
    qint64 bytes = 0;
    QDateTime modifiedAt;

    bool operator==(const ProjectArtifact&) const = default;
};

} // namespace Features::Storage
