#include "Features/WhatsNew/WhatsNewGreeting.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/WhatsNew/WhatsNewModel.h"
#include "Features/WhatsNew/WhatsNewSettings.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace Features::WhatsNew;

// Releases 11 and 12, each with one entry about System and one about SSH.
class WhatsNewGreetingTest : public ::testing::Test {
protected:
    WhatsNewGreetingTest()
    {
        for (qint64 build : {11, 12})
            notes.releases.append({QStringLiteral("1.%1").arg(build), build,
                                   {{QStringLiteral("system %1").arg(build), "s", "system"},
                                    {QStringLiteral("ssh %1").arg(build), "s", "ssh"}}});
        file = notes;
    }

    WhatsNewGreeting greeting(std::optional<qint64> build)
    {
        return WhatsNewGreeting(defaults.rules(), {build, [this] { return file; }, [this] { return enabled; }});
    }
    // What the launch showed: the model's version line, or nothing.
    std::optional<QString> launch(std::optional<qint64> build, bool fresh)
    {
        std::optional<QString> shown;
        greeting(build).atLaunch(fresh, [&](std::unique_ptr<WhatsNewModel> model) {
            // Shown before the build is recorded.
            EXPECT_NE(WhatsNewSettings::lastSeenBuild(defaults.rules()), build);
            shown = model->versionLine();
        });
        return shown;
    }
    std::optional<qint64> seen() const { return WhatsNewSettings::lastSeenBuild(defaults.rules()); }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    ReleaseNotesFile notes;
    std::optional<ReleaseNotesFile> file;
    QSet<QString> enabled{"system"};
};

TEST_F(WhatsNewGreetingTest, AFreshInstallRecordsTheBuildAndAnUpdateShowsWhatCameSince)
{
    EXPECT_EQ(launch(10, true), std::nullopt);
    EXPECT_EQ(seen(), 10);
    EXPECT_EQ(launch(12, false), QStringLiteral("Since your last update, up to 1.12"));
    EXPECT_EQ(seen(), 12);
    EXPECT_EQ(launch(12, false), std::nullopt);
}

TEST_F(WhatsNewGreetingTest, DowngradesAndUnknownBuildsShowAndLowerNothing)
{
    WhatsNewSettings::setLastSeenBuild(defaults.rules(), 12);
    EXPECT_EQ(launch(11, false), std::nullopt);
    EXPECT_EQ(launch(11, true), std::nullopt);
    EXPECT_EQ(seen(), 12);
    store.removeObject(WhatsNewSettings::lastSeenBuildKey);
    EXPECT_EQ(launch(std::nullopt, false), std::nullopt);
    EXPECT_EQ(seen(), std::nullopt);
}

TEST_F(WhatsNewGreetingTest, WithNothingSeenOnlyTheRunningBuildsOwnNotes)
{
    EXPECT_EQ(launch(12, false), QStringLiteral("Version 1.12"));
}

TEST_F(WhatsNewGreetingTest, EntriesAllAboutSectionsThatAreOffShowNothingButAreRecorded)
{
    enabled = {"network"};
    notes.releases = {{"1.12", 12, {{"ssh", "s", "ssh"}, {"system", "s", "system"}}}};
    file = notes;
    WhatsNewSettings::setLastSeenBuild(defaults.rules(), 10);
    EXPECT_EQ(launch(12, false), std::nullopt);
    EXPECT_EQ(seen(), 12);
    // The request shows them anyway, all hidden behind the checkbox.
    const std::unique_ptr<WhatsNewModel> model = greeting(12).current();
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->visibleEntries().isEmpty());
    EXPECT_EQ(model->hiddenLine(), QStringLiteral("2 more about sections you have off"));
}

TEST_F(WhatsNewGreetingTest, UnreadableNotesRecordTheBuildAndTheRequestDoesNothing)
{
    file.reset();
    WhatsNewSettings::setLastSeenBuild(defaults.rules(), 10);
    EXPECT_EQ(launch(12, false), std::nullopt);
    EXPECT_EQ(seen(), 12);
    EXPECT_FALSE(greeting(12).current());
}

TEST_F(WhatsNewGreetingTest, TheRequestFallsBackToTheNewestRelease)
{
    EXPECT_EQ(greeting(std::nullopt).current()->versionLine(), QStringLiteral("Version 1.12"));
    EXPECT_EQ(greeting(20).current()->versionLine(), QStringLiteral("Version 1.12"));
    EXPECT_EQ(greeting(11).current()->versionLine(), QStringLiteral("Version 1.11"));
    file = ReleaseNotesFile{};
    const std::unique_ptr<WhatsNewModel> empty = greeting(11).current();
    EXPECT_EQ(empty->versionLine(), QString());
    EXPECT_EQ(empty->hiddenLine(), QString());
    EXPECT_EQ(seen(), std::nullopt);
}

} // namespace
