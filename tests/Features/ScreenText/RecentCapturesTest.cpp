#include "Features/ScreenText/RecentCaptureList.h"
#include "Features/ScreenText/RecentCapturesQuery.h"
#include "Features/ScreenText/RecentCaptures.h"

#include "Support/FileTree.h"

#include <QDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Features::ScreenText;

namespace {

const QDateTime recentCapturesBase = QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());

RecentCaptures::Candidate recentCapturesCandidate(const QString& path, qint64 milliseconds, qint64 size = 100)
{
    return {path, recentCapturesBase.addMSecs(milliseconds), size};
}

QStringList recentCapturesNames(const QList<RecentCaptures::Capture>& captures)
{
    QStringList names;
    for (const auto& capture : captures)
        names.append(capture.path.section('/', -1) + (capture.isKept ? " kept" : ""));
    return names;
}

} // namespace

TEST(RecentCaptures, KindsComeFromTheNamesAlone)
{
    const std::pair<const char*, std::optional<RecentCaptures::Kind>> temporary[] = {
        {"capture-1.MOV", RecentCaptures::Kind::recording}, {"capture-1.png", RecentCaptures::Kind::screenshot}, {"recording-1.png", RecentCaptures::Kind::recording},
        {"scrolling-1.png", RecentCaptures::Kind::scrolling}, {"annotated-1.png", RecentCaptures::Kind::annotated}, {"clipboard-1.png", std::nullopt},
        {"frame-1.png", std::nullopt},
    };
    for (const auto& [name, kind] : temporary)
        EXPECT_EQ(RecentCaptures::temporaryKind(name), kind) << name;
    EXPECT_EQ(RecentCaptures::keptKind("Tessary Screenshot 2024-03-05 at 14.07.09.png"), RecentCaptures::Kind::screenshot);
    EXPECT_EQ(RecentCaptures::keptKind("Tessary Recording 2024-03-05 at 14.07.09.mov"), RecentCaptures::Kind::recording);
    EXPECT_EQ(RecentCaptures::keptKind("Screenshot 2024-03-05 at 14.07.09.png"), std::nullopt);
}

TEST(RecentCaptures, AKeptCopyStandsForItsTemporaryTwin)
{
    const QList<RecentCaptures::Candidate> kept = {recentCapturesCandidate("/s/Tessary Screenshot a.png", 0)};
    const struct {
        const char* what;
        RecentCaptures::Candidate temporary;
        bool listed;
    } cases[] = {
        {"same size, 0.4 s apart", recentCapturesCandidate("/t/capture-a.png", 400), false},
        {"one byte more", recentCapturesCandidate("/t/capture-a.png", 400, 101), true},
        {"exactly a second apart", recentCapturesCandidate("/t/capture-a.png", -1000), true},
    };
    for (const auto& c : cases) {
        const QList<RecentCaptures::Capture> captures = RecentCaptures::select(kept, {c.temporary}, 20);
        EXPECT_EQ(captures.size(), c.listed ? 2 : 1) << c.what;
        EXPECT_TRUE(captures.front().isKept || c.listed) << c.what;
    }
}

TEST(RecentCaptures, TheNewestTwentyComeFirstAndEqualDatesByPath)
{
    QList<RecentCaptures::Candidate> temporary;
    for (int i = 0; i < 25; ++i)
        temporary.append(recentCapturesCandidate(QString("/t/capture-%1.png").arg(i, 2, 10, QChar('0')), i * 1000, i));
    temporary.append(recentCapturesCandidate("/t/capture-24b.png", 24000, 999));
    const QList<RecentCaptures::Capture> captures = RecentCaptures::select({}, temporary, 20);
    ASSERT_EQ(captures.size(), 20);
    EXPECT_EQ(recentCapturesNames(captures).mid(0, 3), QStringList({"capture-24.png", "capture-24b.png", "capture-23.png"}));
}

TEST(RecentCaptures, CurrentReadsBothFoldersAndSkipsFoldersAndLinks)
{
    FileTree screenshots;
    FileTree temporary;
    screenshots.write("Tessary Screenshot 2024-03-05 at 14.07.09.png", "kept");
    screenshots.write("Screenshot 2024-03-05 at 14.07.09.png", "system's own");
    temporary.write("capture-A.png", "12345");
    temporary.write("clipboard-B.png", "pasted");
    QDir().mkpath(temporary.filePath("capture-folder"));
    temporary.link("capture-link.png", temporary.filePath("capture-A.png"));

    QStringList names = recentCapturesNames(RecentCaptures::current(screenshots.path(), temporary.path()));
    names.sort();
    EXPECT_EQ(names, QStringList({"Tessary Screenshot 2024-03-05 at 14.07.09.png kept", "capture-A.png"}));
    EXPECT_TRUE(RecentCaptures::current(std::nullopt, temporary.filePath("missing")).isEmpty());
}

TEST(RecentCapturesQuery, PhrasesMatchWhateverTheCaseAndSpacing)
{
    const std::pair<const char*, bool> cases[] = {
        {"captures", true}, {"  RECENT   captures ", true}, {"tessary captures", true}, {"my captures", true},
        {"recent screenshots", true}, {"capture", false}, {"recent capture", false}, {"recent\ncaptures", true},
    };
    for (const auto& [query, matches] : cases)
        EXPECT_EQ(RecentCapturesQuery::matches(query), matches) << query;
}

TEST(RecentCaptureList, TheSubtitleSaysItsAgePinAndWhereItIs)
{
    const RecentCaptures::Capture kept{"/home/someone/Desktop/Tessary Screenshot a.png", RecentCaptures::Kind::screenshot, recentCapturesBase, 1, true};
    EXPECT_EQ(RecentCaptureList::subtitle(kept, recentCapturesBase.addSecs(300), {kept.path}), "5m ago, pinned, in Desktop");
    const RecentCaptures::Capture temporary{"/cache/capture-a.png", RecentCaptures::Kind::screenshot, recentCapturesBase, 1, false};
    EXPECT_EQ(RecentCaptureList::subtitle(temporary, recentCapturesBase.addSecs(10)), "just now, not kept, gone after a day");
}
