#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::Storage {

// The kinds of folder in a project that a build or an install recreates.
enum class ProjectArtifactKind {
    nodeModules,
    nextBuild,
    nuxtBuild,
    svelteKit,
    astroBuild,
    turbo,
    parcelCache,
    rustTarget,
    gradleProject,
    cocoapods,
    pythonVirtualEnvironment,
    pythonCache,
    dartTool,
};

class ProjectArtifactKinds {
public:
    static const QList<ProjectArtifactKind>& all();
    static QString rawValue(ProjectArtifactKind kind);
    static std::optional<ProjectArtifactKind> fromRawValue(const QString& raw);
    // The folder name that identifies the kind, also shown to the person.
    static QString directoryName(ProjectArtifactKind kind);
    // The first kind whose folder name (or further name) equals `name`
    // exactly, letter case included.
    static std::optional<ProjectArtifactKind> matching(const QString& name);
};

} // namespace Features::Storage
