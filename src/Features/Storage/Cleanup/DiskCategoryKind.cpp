#include "Features/Storage/Cleanup/DiskCategoryKind.h"

namespace Features::Storage {

namespace {

struct CategoryKindRow {
    DiskCategoryKind kind;
    const char* raw;
    const char* title;
    const char* subtitle;
    const char* activityWord;
};

constexpr CategoryKindRow categoryKindRows[] = {
    {DiskCategoryKind::caches, "caches", "Caches", "Apps rebuild these. Some are slow or signed out for a moment afterwards.",
        "Caches"},
    {DiskCategoryKind::logs, "logs", "Logs", "Log files and crash reports. Apps start new ones.", "Logs"},
    {DiskCategoryKind::xcodeBuildData, "xcodeBuildData", "Xcode build data",
        "Derived data and simulator caches. The next build is a full one.", "Xcode data"},
    {DiskCategoryKind::projectBuildOutput, "projectBuildOutput", "Build output in projects",
        "node_modules, target and the rest. An install or a build brings each back.", "Build output"},
    {DiskCategoryKind::packageCaches, "packageCaches", "Package and SDK downloads",
        "npm, Gradle, Cargo, Go and device symbols. They download again.", "Package caches"},
    {DiskCategoryKind::aiModels, "aiModels", "Local AI models",
        "Ollama, LM Studio and Hugging Face. Gigabytes to download again.", "AI models"},
    {DiskCategoryKind::installers, "installers", "Installers in Downloads",
        "Disk images and packages already used. Download one again if needed.", "Installers"},
    {DiskCategoryKind::developerData, "developerData", "Developer data that holds work",
        "Archives, simulators and Docker's disk. Nothing rebuilds these.", "Developer data"},
    {DiskCategoryKind::oldDownloads, "oldDownloads", "Old downloads",
        "Untouched for 90 days. Somebody's files: only the Trash brings them back.", "Old downloads"},
    {DiskCategoryKind::leftovers, "leftovers", "Files of removed apps", "Settings and data of apps no longer installed.",
        "Leftovers"},
    {DiskCategoryKind::largeFiles, "largeFiles", "Large untouched files",
        "Over 100 MB and untouched for a year. Files you made.", "Large files"},
};

const CategoryKindRow& categoryKindRow(DiskCategoryKind kind)
{
    return categoryKindRows[size_t(kind)];
}

} // namespace

const QList<DiskCategoryKind>& DiskCategoryKinds::all()
{
    static const QList<DiskCategoryKind> kinds = [] {
        QList<DiskCategoryKind> list;
        for (const CategoryKindRow& row : categoryKindRows)
            list.append(row.kind);
        return list;
    }();
    return kinds;
}

QString DiskCategoryKinds::rawValue(DiskCategoryKind kind)
{
    return QString::fromLatin1(categoryKindRow(kind).raw);
}

std::optional<DiskCategoryKind> DiskCategoryKinds::fromRawValue(const QString& raw)
{
    for (const CategoryKindRow& row : categoryKindRows) {
        if (raw == QLatin1String(row.raw))
            return row.kind;
    }
    return std::nullopt;
}

QString DiskCategoryKinds::title(DiskCategoryKind kind)
{
    return QString::fromUtf8(categoryKindRow(kind).title);
}

QString DiskCategoryKinds::subtitle(DiskCategoryKind kind)
{
    return QString::fromUtf8(categoryKindRow(kind).subtitle);
}

QString DiskCategoryKinds::activityWord(DiskCategoryKind kind)
{
    return QString::fromUtf8(categoryKindRow(kind).activityWord);
}

DiskCategoryGroup DiskCategoryKinds::group(DiskCategoryKind kind)
{
    switch (kind) {
    case DiskCategoryKind::caches:
    case DiskCategoryKind::logs:
    case DiskCategoryKind::xcodeBuildData:
        return DiskCategoryGroup::safe;
    default:
        return DiskCategoryGroup::worthALook;
    }
}

} // namespace Features::Storage
