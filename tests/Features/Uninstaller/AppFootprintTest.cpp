#include "Features/Uninstaller/AppFootprint.h"
#include "Features/Uninstaller/UninstallSummary.h"

#include <gtest/gtest.h>

using Features::Uninstaller::AppFootprint;
using Features::Uninstaller::AppLeftover;
using Features::Uninstaller::UninstallSummary;
using Kind = AppLeftover::Kind;

namespace {

AppLeftover sized(const char* path, Kind kind, std::optional<qint64> bytes)
{
    AppLeftover item = AppLeftover::at(QString::fromLatin1(path), kind);
    item.bytes = bytes;
    return item;
}

} // namespace

TEST(AppFootprint, PartsPutTheAppFirstThenLargerThenByRawValue)
{
    const QList<AppLeftover> items{sized("/c1", Kind::cache, 100), sized("/log", Kind::logs, 300),
        sized("/app", Kind::application, 10), sized("/pref", Kind::preferences, 300), sized("/c2", Kind::cache, 250),
        sized("/unmeasured", Kind::support, std::nullopt)};
    const AppFootprint footprint = AppFootprint::aggregate(QStringLiteral("org.example.App"), QStringLiteral("2.1"), items, 0.5);
    EXPECT_EQ(footprint.parts,
        (QList<AppFootprint::Part>{{Kind::application, 10, 1}, {Kind::cache, 350, 2}, {Kind::logs, 300, 1},
            {Kind::preferences, 300, 1}}));
    EXPECT_EQ(footprint.bundleBytes, 10);
    EXPECT_EQ(footprint.outsideBytes, 950);
    EXPECT_EQ(footprint.cacheBytes(), 350);
    EXPECT_EQ(footprint.cacheLeftovers().size(), 2);
    EXPECT_EQ(footprint.leftovers, items);

    // Only its data left: no bundle total and everything counts as outside.
    const AppFootprint dataOnly = AppFootprint::aggregate(QStringLiteral("x.y.z"), std::nullopt,
        {sized("/a", Kind::support, 7), sized("/b", Kind::cache, 5)}, 0);
    EXPECT_FALSE(dataOnly.bundleBytes.has_value());
    EXPECT_EQ(dataOnly.outsideBytes, 12);
    EXPECT_EQ(dataOnly.parts.size(), 2);
}

TEST(UninstallSummary, CountsAppsAndFiles)
{
    const AppLeftover app = sized("/app", Kind::application, 1);
    const AppLeftover file = sized("/f", Kind::cache, 1);
    const struct {
        QList<AppLeftover> items;
        const char* text;
    } cases[] = {
        {{}, "Files of an app"},
        {{file, file}, "Files of an app"},
        {{app}, "1 app"},
        {{app, app}, "2 apps"},
        {{app, file}, "1 app and 1 file"},
        {{app, file, file, file}, "1 app and 3 files"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UninstallSummary::text(c.items), QString::fromLatin1(c.text));
}
