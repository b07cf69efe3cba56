#include "Features/WhatsNew/ReleaseNotesFile.h"
#include "Features/WhatsNew/WhatsNewBuild.h"
#include "Features/WhatsNew/WhatsNewGate.h"

#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace Features::WhatsNew;

QByteArray withBuild(const char* build)
{
    return QByteArray(R"({"releases":[{"version":"1","build":)") + build + R"(,"entries":[]}]})";
}

TEST(ReleaseNotesTest, DecodingIsStrictAndAllOrNothing)
{
    struct Case {
        const char* name;
        QByteArray json;
        bool decodes;
    };
    const Case cases[] = {
        {"empty releases", R"({"releases":[]})", true},
        {"whole build", withBuild("12"), true},
        {"negative build", withBuild("-3"), true},
        {"build as a string", withBuild(R"("12")"), false},
        {"fractional build", withBuild("12.5"), false},
        {"build past 2^53", withBuild("1e20"), false},
        {"build of 2^53", withBuild("9007199254740992"), true},
        {"build of -2^53", withBuild("-9007199254740992"), true},
        {"build just past 2^53", withBuild("9007199254740993"), false},
        {"placeholder null", R"({"releases":[{"version":"1","build":1,"entries":[{"title":"t","sentence":"s","feature":"all","placeholder":null}]}]})", true},
        {"placeholder a string", R"({"releases":[{"version":"1","build":1,"entries":[{"title":"t","sentence":"s","feature":"all","placeholder":"yes"}]}]})", false},
        {"entry without feature", R"({"releases":[{"version":"1","build":1,"entries":[{"title":"t","sentence":"s"}]}]})", false},
        {"one bad release among good", R"({"releases":[{"version":"1","build":1,"entries":[]},{"build":2,"entries":[]}]})", false},
        {"top level an array", R"([])", false},
        {"not JSON", "{", false},
        {"empty file", "", false},
        {"unknown keys ignored", R"({"extra":1,"releases":[{"version":"1","build":1,"entries":[],"x":[]}]})", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Base::Result<ReleaseNotesFile> file = ReleaseNotesFile::decode(c.json);
        EXPECT_EQ(file.ok(), c.decodes) << file.error().toStdString();
    }
}

TEST(ReleaseNotesTest, TheBundledFileDecodes)
{
    const std::optional<ReleaseNotesFile> file = ReleaseNotesFile::bundled();
    ASSERT_TRUE(file.has_value());
    EXPECT_FALSE(file->releases.isEmpty());
    ASSERT_TRUE(WhatsNewBuild::current().has_value());
}

TEST(ReleaseNotesTest, ReleasesAboveTheLastSeenUpToTheCurrentHighestFirst)
{
    ReleaseNotesFile file;
    for (qint64 build : {9, 10, 12, 11, 13, 12})
        file.releases.append({QString::number(build) + (file.releases.size() == 5 ? "b" : ""), build, {}});
    const auto versions = [](const QList<ReleaseNotes>& releases) {
        QStringList list;
        for (const ReleaseNotes& release : releases)
            list.append(release.version);
        return list;
    };
    EXPECT_EQ(versions(WhatsNewGate::releases(file, 12, 10)), (QStringList{"12", "12b", "11"}));
    EXPECT_EQ(versions(WhatsNewGate::releases(file, 12, std::nullopt)), (QStringList{"12", "12b"}));
    EXPECT_TRUE(WhatsNewGate::releases(file, 12, 12).isEmpty());
    EXPECT_TRUE(WhatsNewGate::releases(file, 11, 12).isEmpty());
    EXPECT_TRUE(WhatsNewGate::releases({}, 12, 10).isEmpty());
}

TEST(ReleaseNotesTest, EntriesAboutSectionsThatAreOffAndPlaceholdersAreHidden)
{
    const QList<ReleaseNoteEntry> entries{
        {"system", "", "system"}, {"all", "", "all"},         {"other", "", "sparkle"}, {"ssh", "", "ssh"},
        {"case", "", "System"},   {"held", "", "all", true},
    };
    const QSet<QString> known{"system", "network", "ssh"};
    const auto titles = [](const QList<ReleaseNoteEntry>& shown) {
        QStringList list;
        for (const ReleaseNoteEntry& entry : shown)
            list.append(entry.title);
        return list;
    };
    EXPECT_EQ(titles(WhatsNewGate::visible(entries, {"system", "network"}, known)),
              (QStringList{"system", "all", "other", "case"}));
    EXPECT_EQ(titles(WhatsNewGate::visible(entries, {}, {})), (QStringList{"system", "all", "other", "ssh", "case"}));
}

TEST(ReleaseNotesTest, TheBuildIsAWholeNumberOrNothing)
{
    EXPECT_EQ(WhatsNewBuild::parse("12"), 12);
    EXPECT_EQ(WhatsNewBuild::parse("+12"), 12);
    EXPECT_EQ(WhatsNewBuild::parse("-4"), -4);
    for (const char* text : {"1.2.3", "", "12a", " 12", "99999999999999999999"})
        EXPECT_FALSE(WhatsNewBuild::parse(text).has_value()) << text;
}

} // namespace
