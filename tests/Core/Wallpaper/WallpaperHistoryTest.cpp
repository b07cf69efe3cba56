#include "Core/Wallpaper/WallpaperHistory.h"

#include <gtest/gtest.h>

using Core::WallpaperHistory;

TEST(WallpaperHistory, RoundTripsWithTheDesktopsSettingsAndReadsTheirAbsence)
{
    WallpaperHistory history;
    history.previous.insert(QStringLiteral("HDMI-1#A1"), {QStringLiteral("/p/a b.png"), false,
                                                          {{QStringLiteral("picture-uri-dark"), QStringLiteral("file:///p/d.png")}}});
    history.previous.insert(QStringLiteral("DP-2"), {QStringLiteral("/p/slides"), true, {}});
    EXPECT_EQ(WallpaperHistory::decode(history.encode()), history);
    EXPECT_EQ(WallpaperHistory::decode(R"({"previous":{"A":{"path":"/p/x.png","isFolder":false}}})")
                  ->previous.value(QStringLiteral("A")),
              (WallpaperHistory::Entry{QStringLiteral("/p/x.png"), false, {}}));
}

TEST(WallpaperHistory, DecodesOnlyWhenEveryRequiredMemberIsThere)
{
    const char* broken[] = {
        "", "[]", "{}", R"({"previous":[]})", R"({"previous":{"A":{"path":"/p"}}})",
        R"({"previous":{"A":{"isFolder":true}}})", R"({"previous":{"A":{"path":3,"isFolder":true}}})",
        R"({"previous":{"A":{"path":"/p","isFolder":"no"}}})", R"({"previous":{"A":"x"}})",
    };
    for (const char* json : broken)
        EXPECT_FALSE(WallpaperHistory::decode(json)) << json;
    EXPECT_TRUE(WallpaperHistory::decode(R"({"previous":{}})"));
}

TEST(WallpaperHistory, PlansPicturesAndFoldersForTheScreensGivenInTheirOrder)
{
    WallpaperHistory history;
    history.previous.insert(QStringLiteral("a"), {QStringLiteral("/p/a.png"), false, {}});
    history.previous.insert(QStringLiteral("b"), {QStringLiteral("/p/b"), true, {}});
    history.previous.insert(QStringLiteral("c"), {QStringLiteral("/p/c"), true, {}});
    history.previous.insert(QStringLiteral("gone"), {QStringLiteral("/p/g.png"), false, {}});
    const auto plan = history.restorePlan({QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("new")});
    EXPECT_EQ(plan.pictures.keys(), QStringList{QStringLiteral("a")});
    EXPECT_EQ(plan.dynamic, (QStringList{QStringLiteral("c"), QStringLiteral("b")}));
}

TEST(WallpaperHistory, TakesTheEarlierRecordOnlyIntoAnEmptyHistory)
{
    const QMap<QString, QString> legacy{{QStringLiteral("0"), QStringLiteral("/p/a.png")},
                                        {QStringLiteral("1"), QStringLiteral("/p/slides")}};
    const auto identifier = [](const QString& number) -> std::optional<QString> {
        return number == QStringLiteral("0") ? std::optional(QStringLiteral("HDMI-1#A1")) : std::nullopt;
    };
    const auto isFolder = [](const QString& path) { return !path.endsWith(QStringLiteral(".png")); };

    WallpaperHistory empty;
    empty.adoptLegacy(legacy, identifier, isFolder);
    EXPECT_EQ(empty.previous,
              (QMap<QString, WallpaperHistory::Entry>{{QStringLiteral("HDMI-1#A1"), {QStringLiteral("/p/a.png"), false, {}}},
                                                      {QStringLiteral("1"), {QStringLiteral("/p/slides"), true, {}}}}));

    WallpaperHistory held;
    held.previous.insert(QStringLiteral("DP-2"), {QStringLiteral("/p/b.png"), false, {}});
    const WallpaperHistory before = held;
    held.adoptLegacy(legacy, identifier, isFolder);
    EXPECT_EQ(held, before);
}
