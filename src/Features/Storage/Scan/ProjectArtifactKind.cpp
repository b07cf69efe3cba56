#include "Features/Storage/Scan/ProjectArtifactKind.h"

#include <array>

namespace Features::Storage {

namespace {

struct ArtifactKindRow {
    ProjectArtifactKind kind;
    const char* raw;
    const char* directory;
    std::array<const char*, 2> otherNames;
};

constexpr ArtifactKindRow artifactKindRows[] = {
    {ProjectArtifactKind::nodeModules, "nodeModules", "node_modules", {}},
    {ProjectArtifactKind::nextBuild, "nextBuild", ".next", {}},
    {ProjectArtifactKind::nuxtBuild, "nuxtBuild", ".nuxt", {}},
    {ProjectArtifactKind::svelteKit, "svelteKit", ".svelte-kit", {}},
    {ProjectArtifactKind::astroBuild, "astroBuild", ".astro", {}},
    {ProjectArtifactKind::turbo, "turbo", ".turbo", {}},
    {ProjectArtifactKind::parcelCache, "parcelCache", ".parcel-cache", {}},
    {ProjectArtifactKind::rustTarget, "rustTarget", "target", {}},
    {ProjectArtifactKind::gradleProject, "gradleProject", ".gradle", {}},
    {ProjectArtifactKind::cocoapods, "cocoapods", "Pods", {}},
    {ProjectArtifactKind::pythonVirtualEnvironment, "pythonVirtualEnvironment", "venv", {".venv", "env"}},
    {ProjectArtifactKind::pythonCache, "pythonCache", "__pycache__", {}},
    {ProjectArtifactKind::dartTool, "dartTool", ".dart_tool", {}},
};

const ArtifactKindRow& artifactKindRow(ProjectArtifactKind kind)
{
    return artifactKindRows[size_t(kind)];
}

} // namespace

const QList<ProjectArtifactKind>& ProjectArtifactKinds::all()
{
    static const QList<ProjectArtifactKind> kinds = [] {
        QList<ProjectArtifactKind> list;
        for (const ArtifactKindRow& row : artifactKindRows)
            list.append(row.kind);
        return list;
    }();
    return kinds;
}

QString ProjectArtifactKinds::rawValue(ProjectArtifactKind kind)
{
    return QString::fromLatin1(artifactKindRow(kind).raw);
}

std::optional<ProjectArtifactKind> ProjectArtifactKinds::fromRawValue(const QString& raw)
{
    for (const ArtifactKindRow& row : artifactKindRows) {
        if (raw == QLatin1String(row.raw))
            return row.kind;
    }
    return std::nullopt;
}

QString ProjectArtifactKinds::directoryName(ProjectArtifactKind kind)
{
    return QString::fromLatin1(artifactKindRow(kind).directory);
}

std::optional<ProjectArtifactKind> ProjectArtifactKinds::matching(const QString& name)
{
    for (const ArtifactKindRow& row : artifactKindRows) {
        if (name == QLatin1String(row.directory))
            return row.kind;
        for (const char* other : row.otherNames) {
            if (other && name == QLatin1String(other))
                return row.kind;
        }
    }
    return std::nullopt;
}

} // namespace Features::Storage
