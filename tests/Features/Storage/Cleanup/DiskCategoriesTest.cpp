#include "Features/Storage/Cleanup/DiskCategories.h"
#include "Features/Storage/Scan/DownloadCandidate.h"
#include "Features/Storage/Scan/HomePlaces.h"
#include "Features/Storage/Scan/LargeOldFile.h"
#include "Features/Storage/Scan/OrphanedFile.h"
#include "Features/Storage/Scan/ProjectArtifact.h"
#include "Features/Storage/Scan/ReclaimableCatalogue.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

using namespace Features::Storage;
using CategorySafety = Core::ReclaimableSafety;

namespace {

const QString categoriesHome = QStringLiteral("/home/ana");

// The catalogue with every place measured at 1000 bytes plus its row number.
QList<ReclaimableItem> measuredCatalogue()
{
    QList<ReclaimableItem> items = ReclaimableCatalogue::all(HomePlaces::under(categoriesHome));
    for (int row = 0; row < items.size(); ++row)
        items[row].bytes = 1000 + row + 1;
    return items;
}

QList<DiskCategoryKind> kindsOf(const QList<DiskCategory>& categories)
{
    QList<DiskCategoryKind> kinds;
    for (const DiskCategory& category : categories)
        kinds.append(category.kind);
    return kinds;
}

const DiskCategory* categoryOf(const QList<DiskCategory>& categories, DiskCategoryKind kind)
{
    for (const DiskCategory& category : categories) {
        if (category.kind == kind)
            return &category;
    }
    return nullptr;
}

QStringList namesIn(const DiskCategory* category)
{
    QStringList names;
    if (category) {
        for (const DiskCandidate& candidate : category->candidates)
            names.append(candidate.name);
    }
    return names;
}

DiskCandidate candidateAt(const QString& path, qint64 bytes = 1, CategorySafety safety = CategorySafety::regenerates)
{
    return DiskCandidate{path, path, QString(), bytes, safety, QString(), std::nullopt, false};
}

} // namespace

TEST(DiskCategories, SortsTheCatalogueIntoKindsAndDropsPlacesInsideTheUserCaches)
{
    const auto categories = DiskCategories::build({measuredCatalogue(), {}, {}, {}, {}}, categoriesHome);
    EXPECT_EQ(kindsOf(categories), (QList<DiskCategoryKind>{DiskCategoryKind::caches, DiskCategoryKind::logs,
                                       DiskCategoryKind::xcodeBuildData, DiskCategoryKind::packageCaches,
                                       DiskCategoryKind::aiModels, DiskCategoryKind::developerData}));
    EXPECT_EQ(namesIn(categoryOf(categories, DiskCategoryKind::caches)), QStringList{QStringLiteral("Linux user caches")});
    EXPECT_EQ(namesIn(categoryOf(categories, DiskCategoryKind::xcodeBuildData)),
              (QStringList{QStringLiteral("Xcode simulator caches"), QStringLiteral("Xcode derived data")}));
    // Yarn, Homebrew and CocoaPods lie inside the user caches; npm and the rest stay.
    EXPECT_EQ(namesIn(categoryOf(categories, DiskCategoryKind::packageCaches)),
              (QStringList{QStringLiteral("Go module cache"), QStringLiteral("Cargo registry"),
                  QStringLiteral("Gradle caches"), QStringLiteral("pnpm store"), QStringLiteral("npm package cache"),
                  QStringLiteral("Xcode device support")}));
    // The models inside the user caches were measured apart and stay their own.
    EXPECT_EQ(namesIn(categoryOf(categories, DiskCategoryKind::aiModels)),
              (QStringList{QStringLiteral("Hugging Face model hub cache"), QStringLiteral("LM Studio models, older location"),
                  QStringLiteral("LM Studio models"), QStringLiteral("Ollama models")}));
    const DiskCandidate& logs = categoryOf(categories, DiskCategoryKind::logs)->candidates.first();
    EXPECT_EQ(logs.detail, QStringLiteral("Rebuilds itself"));
    EXPECT_FALSE(logs.lastChanged.has_value());
}

TEST(DiskCategories, TurnsEveryScanIntoCandidatesAndSkipsEmptyOnes)
{
    const QDateTime date(QDate(2025, 5, 1), QTime(9, 0), QTimeZone::utc());
    DiskCategories::Found found;
    found.items = ReclaimableCatalogue::all(HomePlaces::under(categoriesHome));
    found.items[0].bytes = 0;
    found.artifacts = {{QStringLiteral("/home/ana/code/site/node_modules"), ProjectArtifactKind::nodeModules,
                           QStringLiteral("site"), 500, date},
        {QStringLiteral("/home/ana/code/py/.venv"), ProjectArtifactKind::pythonVirtualEnvironment, QStringLiteral("py"), 700, date},
        {QStringLiteral("/home/ana/code/empty/target"), ProjectArtifactKind::rustTarget, QStringLiteral("empty"), 0, date}};
    found.downloads = {{QStringLiteral("/home/ana/Downloads/tool.iso"), 300, date, DownloadCandidate::Kind::installer},
        {QStringLiteral("/home/ana/Downloads/old.pdf"), 200, date, DownloadCandidate::Kind::old}};
    found.orphans = {{QStringLiteral("/home/ana/.var/app/org.sample.Tool"), QStringLiteral("org.sample.Tool"),
        QStringLiteral("Saved state"), 900}};
    found.largeOldFiles = {{QStringLiteral("/home/ana/big.mov"), 100, date},
        {QStringLiteral("/home/anabel/film.mov"), 50, date}, {QStringLiteral("/home/ana/Documents/x.bin"), 40, date}};

    const auto categories = DiskCategories::build(found, categoriesHome);
    EXPECT_EQ(kindsOf(categories), (QList<DiskCategoryKind>{DiskCategoryKind::projectBuildOutput,
                                       DiskCategoryKind::installers, DiskCategoryKind::oldDownloads,
                                       DiskCategoryKind::leftovers, DiskCategoryKind::largeFiles}));
    const auto& build = categoryOf(categories, DiskCategoryKind::projectBuildOutput)->candidates;
    EXPECT_EQ(build.at(0), (DiskCandidate{QStringLiteral("/home/ana/code/py/.venv"), QStringLiteral("py"), QStringLiteral("venv"), 700,
                               CategorySafety::losesState,
                               QStringLiteral("Getting it back: Recreating the environment and reinstalling into it. Anything "
                                              "installed only there and not recorded in a requirements file is gone."),
                               date, false}));
    EXPECT_EQ(build.at(1).safety, CategorySafety::regenerates);
    const DiskCandidate& installer = categoryOf(categories, DiskCategoryKind::installers)->candidates.first();
    EXPECT_EQ(installer.name, QStringLiteral("tool.iso"));
    EXPECT_EQ(installer.detail, QStringLiteral("Downloads"));
    EXPECT_EQ(installer.safety, CategorySafety::redownloads);
    const DiskCandidate& leftover = categoryOf(categories, DiskCategoryKind::leftovers)->candidates.first();
    EXPECT_EQ(leftover.explanation,
              QStringLiteral("Left by org.sample.Tool, which is not installed. Its settings and data go with it."));
    EXPECT_EQ(leftover.detail, QStringLiteral("Saved state"));
    QStringList details;
    for (const DiskCandidate& candidate : categoryOf(categories, DiskCategoryKind::largeFiles)->candidates)
        details.append(candidate.detail);
    EXPECT_EQ(details, (QStringList{QStringLiteral("~"), QStringLiteral("/home/anabel"), QStringLiteral("~/Documents")}));
    EXPECT_TRUE(DiskCategories::build({}, categoriesHome).isEmpty());
}

TEST(DiskCategories, FileNamesOutliveTheScanResultsAndChangeAlone)
{
    const QDateTime date(QDate(2025, 5, 1), QTime(9, 0), QTimeZone::utc());
    QList<DiskCategory> categories;
    {
        DiskCategories::Found found;
        // Built at run time, so that the texts are freed with the results.
        found.downloads = {{categoriesHome + QStringLiteral("/Downloads/tool.iso"), 300, date, DownloadCandidate::Kind::old}};
        found.largeOldFiles = {{categoriesHome + QStringLiteral("/big.mov"), 100, date}};
        categories = DiskCategories::build(found, categoriesHome);
    }
    for (const auto& [kind, path, name] : {std::tuple{DiskCategoryKind::oldDownloads, "/Downloads/tool.iso", "tool.iso"},
                                           std::tuple{DiskCategoryKind::largeFiles, "/big.mov", "big.mov"}}) {
        const DiskCandidate& candidate = categoryOf(categories, kind)->candidates.first();
        EXPECT_EQ(candidate.name, QLatin1String(name));
        // Ends where the name does, as text handed on as UTF-16 must.
        EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(candidate.name.utf16())), QLatin1String(name));
        QString changed = candidate.name;
        changed.append(QStringLiteral(".part"));
        changed[0] = u'X';
        EXPECT_EQ(candidate.name, QLatin1String(name));
        EXPECT_EQ(candidate.path, categoriesHome + QLatin1String(path));
    }
}

TEST(DiskCategories, DropsNestedCandidatesButKeepsSamePathsAndEqualSizesInOrder)
{
    const QList<DiskCandidate> candidates{candidateAt(QStringLiteral("/home/ana/.cache")),
        candidateAt(QStringLiteral("/home/ana/.cache/org.sample.Tool")), candidateAt(QStringLiteral("/home/ana/x")),
        candidateAt(QStringLiteral("/home/ana/x")), candidateAt(QStringLiteral("/home/ana/./.cache/../.cache/yarn")),
        candidateAt(QStringLiteral("/home/ana/.cachex")), candidateAt(QStringLiteral("/home/ana/y/")),
        candidateAt(QStringLiteral("/home/ana//y/z")), candidateAt(QStringLiteral("/home/ana/y/..z"))};
    const auto kept = DiskCategories::removingNested(candidates);
    EXPECT_EQ(kept, (QList<DiskCandidate>{candidates.at(0), candidates.at(2), candidates.at(3), candidates.at(5), candidates.at(6)}));

    DiskCategories::Found found;
    found.orphans = {{QStringLiteral("/home/ana/.cache/org.sample.Tool"), QStringLiteral("org.sample.Tool"), QStringLiteral("Caches"), 10}};
    found.items = ReclaimableCatalogue::all(HomePlaces::under(categoriesHome));
    found.items[19].bytes = 5;
    // The leftover lies inside the user caches: its category is absent.
    EXPECT_EQ(kindsOf(DiskCategories::build(found, categoriesHome)), QList<DiskCategoryKind>{DiskCategoryKind::caches});

    found.items.clear();
    found.orphans.clear();
    found.downloads = {{QStringLiteral("/d/a"), 5, {}, DownloadCandidate::Kind::old},
        {QStringLiteral("/d/b"), 7, {}, DownloadCandidate::Kind::old}, {QStringLiteral("/d/c"), 5, {}, DownloadCandidate::Kind::old}};
    QStringList order;
    const auto oldDownloads = DiskCategories::build(found, categoriesHome);
    ASSERT_EQ(oldDownloads.size(), 1);
    for (const DiskCandidate& candidate : oldDownloads.first().candidates)
        order.append(candidate.path);
    EXPECT_EQ(order, (QStringList{QStringLiteral("/d/b"), QStringLiteral("/d/a"), QStringLiteral("/d/c")}));
}

TEST(DiskCategories, PutsManyCandidatesLargestFirstAndEqualSizesInTheOrderFound)
{
    // Sizes that differ only in a high byte, share low ones or are equal.
    const QList<qint64> sizes{1, 5, 255, 256, 257, 65'536, 5'000'000'000, 5'000'000'001, 4'294'967'296, qint64(1) << 62};
    std::mt19937 random(11);
    DiskCategories::Found found;
    QList<std::pair<qint64, QString>> expected;
    for (int index = 0; index < 400; ++index) {
        const QString path = QStringLiteral("/d/%1").arg(index);
        const qint64 bytes = sizes[qsizetype(random() % sizes.size())];
        found.downloads.append({path, bytes, {}, DownloadCandidate::Kind::old});
        expected.append({bytes, path});
    }
    std::stable_sort(expected.begin(), expected.end(), [](const auto& left, const auto& right) { return left.first > right.first; });

    const auto categories = DiskCategories::build(found, categoriesHome);
    ASSERT_EQ(categories.size(), 1);
    QStringList order;
    for (const DiskCandidate& candidate : categories.first().candidates)
        order.append(candidate.path);
    QStringList expectedOrder;
    for (const auto& [bytes, path] : expected)
        expectedOrder.append(path);
    EXPECT_EQ(order, expectedOrder);
}

TEST(DiskCategory, TypicalSafetyFollowsTheBytesAndTiesLoseMore)
{
    const struct {
        qint64 regenerates, redownloads, losesState;
        CategorySafety expected;
    } cases[] = {
        {0, 0, 0, CategorySafety::losesState},
        {5, 0, 5, CategorySafety::losesState},
        {5, 5, 0, CategorySafety::redownloads},
        {6, 5, 5, CategorySafety::regenerates},
        {1, 3, 2, CategorySafety::redownloads},
        {-100, 0, 1, CategorySafety::losesState},
    };
    for (const auto& row : cases) {
        const DiskCategory category{DiskCategoryKind::caches,
            {candidateAt(QStringLiteral("/a"), row.regenerates, CategorySafety::regenerates),
                candidateAt(QStringLiteral("/b"), row.redownloads, CategorySafety::redownloads),
                candidateAt(QStringLiteral("/c"), row.losesState, CategorySafety::losesState)}};
        EXPECT_EQ(category.typicalSafety(), row.expected) << row.regenerates << " " << row.redownloads << " " << row.losesState;
    }
    EXPECT_EQ(DiskCategory{}.typicalSafety(), CategorySafety::losesState);
}

TEST(DiskCategoryKind, HasItsTextsAndGroups)
{
    EXPECT_EQ(DiskCategoryKinds::all().size(), 11);
    for (DiskCategoryKind kind : DiskCategoryKinds::all())
        EXPECT_EQ(DiskCategoryKinds::fromRawValue(DiskCategoryKinds::rawValue(kind)), kind);
    EXPECT_FALSE(DiskCategoryKinds::fromRawValue(QStringLiteral("Caches")));
    EXPECT_EQ(DiskCategoryKinds::title(DiskCategoryKind::xcodeBuildData), QStringLiteral("Xcode build data"));
    EXPECT_EQ(DiskCategoryKinds::activityWord(DiskCategoryKind::leftovers), QStringLiteral("Leftovers"));
    EXPECT_EQ(DiskCategoryKinds::group(DiskCategoryKind::logs), DiskCategoryGroup::safe);
    EXPECT_EQ(DiskCategoryKinds::group(DiskCategoryKind::projectBuildOutput), DiskCategoryGroup::worthALook);
}
