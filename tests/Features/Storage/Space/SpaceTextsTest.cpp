#include "Features/Storage/Space/SpaceTexts.h"

#include <gtest/gtest.h>

using namespace Features::Storage;

namespace {

FolderItem textsChild(const QString& path, bool isDirectory, FolderKind kind = FolderKind::other)
{
    return {path, isDirectory, 2500000, std::nullopt, 12, std::nullopt, kind};
}

} // namespace

TEST(SpaceTexts, ShowsPathsBelowTheHomeFolderFromATilde)
{
    const QString home = QStringLiteral("/home/a");
    const QList<std::pair<QString, QString>> cases{
        {"/home/a", "~"},
        {"/home/a/Documents/x", "~/Documents/x"},
        {"/home/ab/x", "/home/ab/x"},
        {"/media/a/Stick/film", "/media/a/Stick/film"},
    };
    for (const auto& [path, shown] : cases)
        EXPECT_EQ(SpaceTexts::tilde(path, home), shown) << path.toStdString();
}

TEST(SpaceTexts, NamesTheRootCrumbAfterItsRootAndEveryOtherAfterItsFolder)
{
    const QList<LargeFileScanner::Root> roots{{"Home", "/home/a"}, {"Stick", "/media/a/STICK"}};
    EXPECT_EQ(SpaceTexts::crumbName("/home/a", 0, roots), QStringLiteral("Home"));
    EXPECT_EQ(SpaceTexts::crumbName("/media/a/STICK", 0, roots), QStringLiteral("Stick"));
    EXPECT_EQ(SpaceTexts::crumbName("/srv/data", 0, roots), QStringLiteral("data"));
    EXPECT_EQ(SpaceTexts::crumbName("/home/a", 2, roots), QStringLiteral("a"));
    EXPECT_EQ(SpaceTexts::crumbName("/", 0, {}), QStringLiteral("/"));
}

TEST(SpaceTexts, SumsUpAFolderWithItsMeasuringTimeOnlyOnceMeasured)
{
    using Facts = QList<SpaceTexts::Fact>;
    EXPECT_EQ(SpaceTexts::summaryFacts({}, 0.04),
              (Facts{{"Items here", "0"}, {"Files inside", "0"}, {"Measured in", "0.0 s"}}));
    const QList<FolderItem> entries{textsChild("/h/a", true), textsChild("/h/b", false)};
    EXPECT_EQ(SpaceTexts::summaryFacts(entries, std::nullopt), (Facts{{"Items here", "2"}, {"Files inside", "24"}}));
    EXPECT_EQ(SpaceTexts::summaryFacts(entries, 2.26).last(), (SpaceTexts::Fact{"Measured in", "2.3 s"}));
}

TEST(SpaceTexts, DescribesTheSelectedChildWithDashesForWhatIsUnknown)
{
    using Facts = QList<SpaceTexts::Fact>;
    const QDateTime now(QDate(2026, 5, 1), QTime(12, 0), Qt::UTC);
    FolderItem cache = textsChild("/h/.cache", true, FolderKind::cache);
    cache.logicalBytes = 3000000;
    cache.modifiedAt = now.addSecs(-3 * 3600);
    EXPECT_EQ(SpaceTexts::detailFacts(cache, "Data", SpaceTexts::share(cache, 10000000), now),
              (Facts{{"Logical size", "3.0 MB"}, {"Files", "12"}, {"Share of Data", "25.0%"}, {"Modified", "3h ago"},
                  {"Looks like", "Caches and package managers"}}));

    const FolderItem file = textsChild("/h/film.mkv", false);
    EXPECT_EQ(SpaceTexts::detailFacts(file, "Disk", SpaceTexts::share(file, std::nullopt), now),
              (Facts{{"Logical size", "-"}, {"Kind", "File"}, {"Share of Disk", "-"}, {"Modified", "-"}}));
    EXPECT_FALSE(SpaceTexts::share(file, 0).has_value());
}

TEST(SpaceTexts, FillsTheShareBarAtLeastThreeAndAtMostTheTrack)
{
    EXPECT_DOUBLE_EQ(SpaceTexts::shareBarWidth(0.25, 200), 50);
    EXPECT_DOUBLE_EQ(SpaceTexts::shareBarWidth(0.0001, 200), 3);
    EXPECT_DOUBLE_EQ(SpaceTexts::shareBarWidth(1.7, 200), 200);
}

TEST(SpaceTexts, ListsThePresentKindsInLegendOrder)
{
    const QList<FolderItem> entries{textsChild("/h/x", true, FolderKind::other), textsChild("/h/m", true, FolderKind::aiModels),
        textsChild("/h/c", true, FolderKind::cache)};
    EXPECT_EQ(SpaceTexts::kindsPresent(entries), (QList<FolderKind>{FolderKind::cache, FolderKind::aiModels, FolderKind::other}));
    EXPECT_TRUE(SpaceTexts::kindsPresent({}).isEmpty());
    EXPECT_EQ(SpaceTexts::kindLabel(FolderKind::other), QStringLiteral("Everything else"));
}

TEST(SpaceTexts, SaysWhyAStandardFolderOrAPlaceOutsideCannotBeStaged)
{
    const QString home = QStringLiteral("/home/a");
    EXPECT_EQ(SpaceTexts::refusal(textsChild("/home/a/Documents", true), home),
              QStringLiteral("Documents is one of your computer's standard folders. What is inside it can be cleaned up, "
                             "never the folder itself."));
    const QString outside = QStringLiteral(
        "Tessary only removes things inside your home folder or on an external drive, never the system's own files.");
    EXPECT_EQ(SpaceTexts::refusal(textsChild("/usr/lib", true), home), outside);
    EXPECT_EQ(SpaceTexts::refusal(textsChild("/home/ab", true), home), outside);
}
