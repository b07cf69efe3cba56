#include "Features/Sound/AudioProcessOwnership.h"

#include <gtest/gtest.h>

using Features::Sound::AudioProcessOwnership;

TEST(AudioProcessOwnership, AppsOwnTheirHelpersByIdLaunchAndAncestry)
{
    AudioProcessOwnership::World world;
    world.applications = {{100, "org.example.Browser"}, {200, "org.example"}, {300, "org.gnome.Terminal"},
                          {400, "org.example.Br"}};
    const QHash<qint32, QString> ownIds{{101, "org.example.Browser.Renderer"},
                                        {102, "org.examples.Player"},
                                        {103, "com.other.Tool"}};
    const QHash<qint32, QString> launched{{104, "org.example.Browser"}, {105, "org.unknown.App"}};
    const QHash<qint32, qint32> parents{{106, 301}, {301, 300}, {107, 1}, {108, 109}, {109, 110}, {110, 111},
                                        {111, 112}, {112, 113}, {113, 114}, {114, 300}, {115, 115}};
    world.ownIdentifier = [&](qint32 pid) { return ownIds.contains(pid) ? std::optional(ownIds[pid]) : std::nullopt; };
    world.launchedAs = [&](qint32 pid) { return launched.contains(pid) ? std::optional(launched[pid]) : std::nullopt; };
    world.parent = [&](qint32 pid) { return parents.contains(pid) ? std::optional(parents[pid]) : std::nullopt; };

    const std::pair<qint32, std::optional<QString>> cases[] = {
        {100, "org.example.Browser"},
        {101, "org.example.Browser"}, // the longest id followed by a dot
        {102, std::nullopt},          // "org.example" is a prefix only up to a letter
        {103, std::nullopt},
        {104, "org.example.Browser"}, // launched as the app
        {105, std::nullopt},          // launched as an app that is not running
        {106, "org.gnome.Terminal"},  // a player started from a terminal
        {107, std::nullopt},          // reaches the system's first process
        {108, std::nullopt},          // six ancestors without an app
        {115, std::nullopt},          // its own parent
    };
    for (const auto& [pid, owner] : cases)
        EXPECT_EQ(AudioProcessOwnership::owner(pid, world), owner) << pid;
}
