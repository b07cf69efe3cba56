#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/NotchHub/NotchBadgeRule.h"
#include "Features/NotchHub/NotchChipFace.h"
#include "Features/NotchHub/NotchHubPaletteSource.h"
#include "Features/NotchHub/NotchHubPicks.h"
#include "Features/NotchHub/NotchHubSettings.h"
#include "Features/NotchHub/NotchHubSettingsText.h"
#include "Features/NotchHub/NotchSpaceStatus.h"
#include "Platform/Desktop/Fake/FakePillStacking.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Palette/PaletteOpening.h"

#include <gtest/gtest.h>

using namespace Features::NotchHub;

namespace {

Shell::Control notchSwitch(const char* id, bool inPalette = true)
{
    Shell::Control control;
    control.id = QString::fromLatin1(id);
    control.title = QStringLiteral("Title of ") + control.id;
    control.inPalette = inPalette;
    return control;
}

QStringList notchIds(const QList<Shell::Control>& controls)
{
    QStringList ids;
    for (const Shell::Control& control : controls)
        ids.append(control.id);
    return ids;
}

} // namespace

TEST(NotchHubPicks, OffersPaletteSwitchesButItsOwnAndKeepsAtMostFour)
{
    const QList<Shell::ControlGroup> groups{
        {QStringLiteral("files"), QStringLiteral("Files"), {notchSwitch("shelf"), notchSwitch("leftovers", false)}},
        {QStringLiteral("system"), QStringLiteral("System"), {notchSwitch("hub"), notchSwitch("notchHub"), notchSwitch("sensors")}},
    };
    const QList<Shell::Control> available = NotchHubPicks::available(groups);
    EXPECT_EQ(notchIds(available), (QStringList{"shelf", "hub", "sensors"}));
    EXPECT_EQ(notchIds(NotchHubPicks::offered(available, {QStringLiteral("hub")})), (QStringList{"shelf", "sensors"}));

    const QStringList six{"a", "b", "c", "d", "e", "f"};
    EXPECT_EQ(NotchHubPicks::saved(six), (QStringList{"a", "b", "c", "d"}));
    EXPECT_TRUE(NotchHubPicks::canAdd({"a", "b", "c"}));
    EXPECT_FALSE(NotchHubPicks::canAdd({"a", "b", "c", "d"}));
    EXPECT_EQ(NotchHubPicks::without({"a", "b", "a"}, QStringLiteral("a")), (QStringList{"b"}));
    EXPECT_EQ(NotchHubPicks::title(QStringLiteral("hub"), available), QStringLiteral("Title of hub"));
    EXPECT_EQ(NotchHubPicks::title(QStringLiteral("gone"), available), QStringLiteral("gone"));

    // The pill's switches: stored order, ids the catalogue lost dropped,
    // even one that is not in the palette found.
    EXPECT_EQ(notchIds(NotchHubPicks::chosen({"sensors", "gone", "leftovers", "shelf"}, groups)),
              (QStringList{"sensors", "leftovers", "shelf"}));
}

TEST(NotchHubSettingsText, TheFooterFollowsHowThePillWasLastKeptAbove)
{
    const QString base = QStringLiteral("A pill at the top of the screen, below a top panel where there is one. Rest the pointer "
                                        "on it to see timers, keep awake and the Shelf; drop files on it to put them on the "
                                        "Shelf. Up to 4 switches from Controls.");
    EXPECT_EQ(NotchHubSettingsText::footer({}, {}), base);
    EXPECT_EQ(NotchHubSettingsText::footer({}, {QStringLiteral("X11")}),
              base + QStringLiteral(" Without an X11 display it cannot stay above other windows, so it may hide in full-screen apps."));
    const QString fellBack = base + QStringLiteral(" The X server did not keep it above every other window, so it may hide in full-screen apps.");
    EXPECT_EQ(NotchHubSettingsText::footer(NotchSpaceStatus::fallback(QStringLiteral("any")), {}), fellBack);
    EXPECT_EQ(NotchHubSettingsText::footer(NotchSpaceStatus::fallback(QStringLiteral("any")), {QStringLiteral("X11")}), fellBack);
    EXPECT_EQ(NotchHubSettingsText::footer({NotchSpaceStatus::Kind::privateSpace, {}}, {}), base);
}

TEST(NotchSpaceStatus, JoiningOnTheFakeGivesEachOutcome)
{
    Platform::Fake::FakePillStacking stacking;
    const struct {
        QStringList missing;
        Platform::PillStacking::Join answer;
        NotchSpaceStatus status;
        QString log;
        int joins;
    } cases[] = {
        {{}, Platform::PillStacking::Join::onTop, {NotchSpaceStatus::Kind::privateSpace, {}}, "above every other window", 1},
        {{}, Platform::PillStacking::Join::refused,
         NotchSpaceStatus::fallback("The X server refused to keep the hub above other windows"),
         "as an ordinary window: The X server refused to keep the hub above other windows", 1},
        {{}, Platform::PillStacking::Join::notOnTop,
         NotchSpaceStatus::fallback("The X server did not put the hub above every other window"),
         "as an ordinary window: The X server did not put the hub above every other window", 1},
        // Without X11 nothing is asked of the server.
        {{"X11"}, Platform::PillStacking::Join::onTop, NotchSpaceStatus::fallback("There is no X11 display"),
         "as an ordinary window: There is no X11 display", 0},
    };
    for (const auto& each : cases) {
        stacking.missing = each.missing;
        stacking.answer = each.answer;
        stacking.joined.clear();
        const NotchSpaceStatus status = NotchSpaceStatus::joining(stacking, 42);
        EXPECT_EQ(status, each.status) << qPrintable(each.log);
        EXPECT_EQ(status.logText(), each.log);
        EXPECT_EQ(stacking.joined.size(), each.joins) << qPrintable(each.log);
    }
    EXPECT_EQ(NotchSpaceStatus().logText(), QStringLiteral("not started"));
}

TEST(NotchChipFace, KeepAwakeShelfAndInputChips)
{
    EXPECT_EQ(NotchChipFace::keepAwake(false, std::nullopt), (NotchChipFace{"cup.and.saucer", "Keep awake", "Off", false, {}}));
    EXPECT_EQ(NotchChipFace::keepAwake(true, std::nullopt).detail, QStringLiteral("On"));
    const NotchChipFace limited = NotchChipFace::keepAwake(true, 3600);
    EXPECT_EQ(limited.symbol, QStringLiteral("cup.and.saucer.fill"));
    EXPECT_TRUE(limited.isOn);
    EXPECT_EQ(limited.detail, QStringLiteral("1 h"));
    EXPECT_EQ(NotchChipFace::shelf(0), (NotchChipFace{"tray", "Shelf", "0", false, "Drop files here to put them on the Shelf"}));
    EXPECT_EQ(NotchChipFace::shelf(3).symbol, QStringLiteral("tray.full"));
    EXPECT_TRUE(NotchChipFace::shelf(3).isOn);
    EXPECT_EQ(NotchChipFace::input(std::nullopt, std::nullopt), (NotchChipFace{"globe", "Input", "None", false, {}}));
    EXPECT_EQ(NotchChipFace::input(QStringLiteral("DE"), QStringLiteral("German")).tooltip, QStringLiteral("German"));

    for (const char* taken : {"speaker.wave.2.fill", "mic.slash.fill", "sun.max"})
        EXPECT_TRUE(NotchBadgeRule::isLevelSymbol(QString::fromLatin1(taken))) << taken;
    for (const char* refused : {"checkmark", "sunrise", "exclamationmark.triangle.fill"})
        EXPECT_FALSE(NotchBadgeRule::isLevelSymbol(QString::fromLatin1(refused))) << refused;
}

TEST(NotchHubPaletteSource, TheRowStoresTheOppositeOfWhatItReadAndApplies)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    int applied = 0;
    NotchHubPaletteSource source(defaults.rules(), [&applied] { ++applied; });

    const QList<Shell::Action> off = source.rows({});
    ASSERT_EQ(off.size(), 1);
    EXPECT_EQ(off.first().id(), QStringLiteral("notchHub.toggle"));
    EXPECT_EQ(off.first().title(), QStringLiteral("Show the notch hub"));
    EXPECT_EQ(off.first().group(), QStringLiteral("Tools"));
    off.first().run()();
    EXPECT_TRUE(defaults.rules().read(NotchHubSettings::enabled));
    EXPECT_EQ(applied, 1);

    const QList<Shell::Action> on = source.rows({});
    EXPECT_EQ(on.first().title(), QStringLiteral("Hide the notch hub"));
    EXPECT_EQ(on.first().fields().subtitle, QStringLiteral("Takes the pill away from the top of the screen"));
    // The row keeps what it read: run twice, it stores false twice.
    on.first().run()();
    on.first().run()();
    EXPECT_FALSE(defaults.rules().read(NotchHubSettings::enabled));
    EXPECT_EQ(applied, 3);
}
