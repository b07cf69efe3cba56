#include "Features/Storage/Scan/ReclaimableCatalogue.h"

#include "Features/Storage/Scan/HomePlaces.h"

namespace Features::Storage {

namespace {

using Safety = ReclaimableItem::Safety;

// Where a catalogue place lies here: its own folder in the home folder, or
// the XDG cache or data folder. The Xcode, Docker and Library/Logs places are
// looked for where their ids name them, which is nowhere on this system.
enum class PlaceBase { home, cache, data };

struct CatalogueRow {
    const char* id;
    PlaceBase base;
    const char* relative; // below the base folder
    const char* name;
    const char* tool;
    Safety safety;
    const char* explanation;
};

constexpr CatalogueRow catalogueRows[] = {
    {"Library/Developer/Xcode/DerivedData", PlaceBase::home, "Library/Developer/Xcode/DerivedData", "Derived data", "Xcode",
        Safety::regenerates, "Build products and the code index. The next build of each project is a full one."},
    {"Library/Developer/Xcode/iOS DeviceSupport", PlaceBase::home, "Library/Developer/Xcode/iOS DeviceSupport",
        "Device support", "Xcode", Safety::redownloads,
        "Debug symbols for each iOS version you have connected a device running. Xcode fetches them again the next "
        "time that device is plugged in, which takes a few minutes per version."},
    {"Library/Developer/Xcode/Archives", PlaceBase::home, "Library/Developer/Xcode/Archives", "Archives", "Xcode",
        Safety::losesState,
        "Every build you have archived, with its dSYMs. These are what symbolicate crash reports from versions already "
        "shipped. Nothing regenerates them."},
    {"Library/Developer/CoreSimulator/Devices", PlaceBase::home, "Library/Developer/CoreSimulator/Devices", "Simulators",
        "Xcode", Safety::losesState,
        "The simulated devices themselves, including every app installed on them and its data. Deleting this is "
        "deleting those devices, not a cache of them."},
    {"Library/Developer/CoreSimulator/Caches", PlaceBase::home, "Library/Developer/CoreSimulator/Caches",
        "Simulator caches", "Xcode", Safety::regenerates,
        "Downloaded simulator runtime images that have already been installed."},
    {".npm/_cacache", PlaceBase::home, ".npm/_cacache", "Package cache", "npm", Safety::redownloads,
        "Tarballs npm has downloaded. Installs that would have hit the cache hit the network."},
    {"Library/pnpm/store", PlaceBase::data, "pnpm/store", "Store", "pnpm", Safety::redownloads,
        "pnpm keeps one copy of each package here and links it into every project. Clearing it means the next install "
        "in each project downloads again. `pnpm store prune` removes only what no project still references, which is "
        "usually what you want."},
    {"Library/Caches/Yarn", PlaceBase::cache, "yarn", "Cache", "Yarn", Safety::redownloads,
        "Packages Yarn has downloaded."},
    {"Library/Caches/Homebrew", PlaceBase::cache, "Homebrew", "Downloads", "Homebrew", Safety::redownloads,
        "Bottles and source archives already installed. Homebrew re-fetches if it needs them."},
    {"Library/Caches/CocoaPods", PlaceBase::cache, "CocoaPods", "Cache", "CocoaPods", Safety::redownloads,
        "Pod sources already downloaded."},
    {".gradle/caches", PlaceBase::home, ".gradle/caches", "Caches", "Gradle", Safety::redownloads,
        "Dependencies and build caches. The next build downloads and recompiles."},
    {".cargo/registry", PlaceBase::home, ".cargo/registry", "Registry", "Cargo", Safety::redownloads,
        "Crate sources and their index."},
    {"go/pkg/mod", PlaceBase::home, "go/pkg/mod", "Module cache", "Go", Safety::redownloads,
        "Downloaded modules. `go build` fetches them again."},
    {"Library/Containers/com.docker.docker/Data", PlaceBase::home, "Library/Containers/com.docker.docker/Data", "Data",
        "Docker", Safety::losesState,
        "The whole Docker disk image: every image, container and named volume, including database volumes. `docker "
        "system prune` removes only what is unused; this removes everything. Stop Docker before touching it."},
    {".ollama/models", PlaceBase::home, ".ollama/models", "Models", "Ollama", Safety::redownloads,
        "Every model `ollama pull` has fetched. Each comes back with the same command, which is gigabytes to download "
        "again per model."},
    {".lmstudio/models", PlaceBase::home, ".lmstudio/models", "Models", "LM Studio", Safety::redownloads,
        "Models downloaded in LM Studio. It can fetch them again, gigabytes per model; one you converted or imported by "
        "hand does not come back that way."},
    {".cache/lm-studio/models", PlaceBase::cache, "lm-studio/models", "Models, older location", "LM Studio",
        Safety::redownloads,
        "Where LM Studio kept models before it moved them. It can fetch them again, gigabytes per model."},
    {".cache/huggingface/hub", PlaceBase::cache, "huggingface/hub", "Model hub cache", "Hugging Face", Safety::redownloads,
        "Models and datasets the Hugging Face libraries downloaded. The next script that loads one downloads it again, "
        "gigabytes at a time."},
    {"Library/Logs", PlaceBase::home, "Library/Logs", "Logs", "Apps", Safety::regenerates,
        "Your apps' log files and crash reports. Apps start new ones; the only thing lost is the history a developer "
        "might ask for when you report a crash."},
    {"Library/Caches", PlaceBase::cache, "", "User caches", "Linux", Safety::regenerates,
        "Every app's cache directory. Apps rebuild these, though some will be slow or signed out for a moment "
        "afterwards."},
};

QString catalogueBaseFolder(const HomePlaces& places, PlaceBase base)
{
    switch (base) {
    case PlaceBase::home:
        return places.home;
    case PlaceBase::cache:
        return places.cache;
    case PlaceBase::data:
        return places.data;
    }
    return places.home;
}

bool liesInside(const QString& path, const QString& folder)
{
    return path.size() > folder.size() && path.startsWith(folder) && path.at(folder.size()) == u'/';
}

} // namespace

QList<ReclaimableItem> ReclaimableCatalogue::all()
{
    return all(HomePlaces::current());
}

QList<ReclaimableItem> ReclaimableCatalogue::all(const HomePlaces& places)
{
    QList<ReclaimableItem> items;
    items.reserve(std::size(catalogueRows));
    for (const CatalogueRow& row : catalogueRows) {
        QString path = catalogueBaseFolder(places, row.base);
        if (*row.relative)
            path += u'/' + QString::fromUtf8(row.relative);
        items.append(ReclaimableItem{QString::fromUtf8(row.id), QString::fromUtf8(row.name),
            QString::fromUtf8(row.tool), path, row.safety,
            QString::fromUtf8(row.explanation), std::nullopt, std::nullopt});
    }
    return items;
}

const QSet<QString>& ReclaimableCatalogue::aiModelTools()
{
    static const QSet<QString> tools{QStringLiteral("Ollama"), QStringLiteral("LM Studio"), QStringLiteral("Hugging Face")};
    return tools;
}

bool ReclaimableCatalogue::isAiModelPlace(const ReclaimableItem& item)
{
    return aiModelTools().contains(item.tool);
}

QStringList ReclaimableCatalogue::placesMeasuredApart(const ReclaimableItem& item, const QList<ReclaimableItem>& catalogue)
{
    QStringList inside;
    if (isAiModelPlace(item))
        return inside;
    for (const ReclaimableItem& other : catalogue) {
        if (isAiModelPlace(other) && liesInside(other.path, item.path))
            inside.append(other.path);
    }
    return inside;
}

} // namespace Features::Storage
