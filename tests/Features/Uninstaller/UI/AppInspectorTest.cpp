#include "Features/Uninstaller/UI/AppInspector.h"

#include <QLabel>
#include <QPushButton>

#include "Features/Uninstaller/UninstallerFixtureHome.h"

#include <gtest/gtest.h>

using namespace Features::Uninstaller;

namespace {

QStringList shownTexts(const QWidget& widget)
{
    QStringList texts;
    for (const QLabel* label : widget.findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            texts.append(label->text());
    }
    return texts;
}

AppFootprint footprintOf(const QList<std::pair<AppLeftover::Kind, qint64>>& items)
{
    QList<AppLeftover> leftovers;
    int index = 0;
    for (const auto& [kind, bytes] : items) {
        AppLeftover item = AppLeftover::at(QStringLiteral("/home/p/item%1").arg(index++), kind);
        item.bytes = bytes;
        leftovers.append(item);
    }
    return AppFootprint::aggregate(QStringLiteral("org.example.A"), QStringLiteral("2.1"), leftovers, 0);
}

} // namespace

TEST(AppInspector, SaysWhatTheChosenAppKeepsAndWhetherItsCachesCanBeStaged)
{
    const AppInspector nothing({}, {});
    EXPECT_EQ(shownTexts(nothing), QStringList{QStringLiteral("Choose an app to see what it keeps where.")});
    EXPECT_FALSE(nothing.cachesButton());

    const InstalledApp app = UninstallerFixtureHome::appAt(QStringLiteral("org.example.A"), QStringLiteral("Aardvark"), QStringLiteral("/home/p/A.AppImage"));
    const AppInspector unmeasured({app, std::nullopt, false, std::nullopt}, {});
    EXPECT_TRUE(shownTexts(unmeasured).contains(QStringLiteral("Measuring")));
    EXPECT_FALSE(unmeasured.cachesButton()->isEnabled());
    EXPECT_EQ(unmeasured.cachesButton()->text(), QStringLiteral("Add Caches to Cleanup"));

    const AppInspector onlyBundle({app, footprintOf({{AppLeftover::Kind::application, 5000}}), false, std::nullopt}, {});
    const QStringList bundleTexts = shownTexts(onlyBundle);
    EXPECT_TRUE(bundleTexts.contains(QStringLiteral("Everything is inside the app.")));
    EXPECT_TRUE(bundleTexts.contains(QStringLiteral("Version 2.1")));
    EXPECT_FALSE(onlyBundle.cachesButton()->isEnabled());
    EXPECT_FALSE(bundleTexts.contains(QStringLiteral("Open now. Its files can go, the app itself only once it is quit.")));

    const AppInspector running({app,
        footprintOf({{AppLeftover::Kind::application, 5000}, {AppLeftover::Kind::cache, 12'000'000}, {AppLeftover::Kind::preferences, 0}}),
        true, QStringLiteral("1 cache added to Cleanup. Review them in the bar below.")}, {});
    const QStringList runningTexts = shownTexts(running);
    EXPECT_TRUE(runningTexts.contains(QStringLiteral("Open now. Its files can go, the app itself only once it is quit.")));
    EXPECT_TRUE(runningTexts.contains(QStringLiteral("12 MB of it lives outside the app.")));
    EXPECT_TRUE(runningTexts.contains(QStringLiteral("0 B")));
    EXPECT_TRUE(runningTexts.contains(QStringLiteral("1 cache added to Cleanup. Review them in the bar below.")));
    EXPECT_TRUE(running.cachesButton()->isEnabled());
    EXPECT_EQ(running.cachesButton()->text(), QStringLiteral("Add Caches to Cleanup, 12 MB"));
}
