#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Features::Storage {

// The eleven cleanup categories, in the order the Cleanup page shows them.
enum class DiskCategoryKind {
    caches,
    logs,
    xcodeBuildData,
    projectBuildOutput,
    packageCaches,
    aiModels,
    installers,
    developerData,
    oldDownloads,
    leftovers,
    largeFiles,
};

// The two sections of the Cleanup page.
enum class DiskCategoryGroup { safe, worthALook };

class DiskCategoryKinds {
public:
    static const QList<DiskCategoryKind>& all();
    static QString rawValue(DiskCategoryKind kind);
    static std::optional<DiskCategoryKind> fromRawValue(const QString& raw);
    static QString title(DiskCategoryKind kind);
    static QString subtitle(DiskCategoryKind kind);
    // The short noun naming the category in cleanup summaries.
    static QString activityWord(DiskCategoryKind kind);
    static DiskCategoryGroup group(DiskCategoryKind kind);
};

} // namespace Features::Storage
