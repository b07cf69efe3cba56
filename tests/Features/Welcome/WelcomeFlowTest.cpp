#include "Features/Welcome/WelcomeFlow.h"
#include "Features/Welcome/WelcomePermissions.h"
#include "Features/Welcome/WelcomeTrayHint.h"

#include "Core/Settings/Records/SectionListText.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using namespace Features::Welcome;
using Shell::SetupPreset;

TEST(WelcomeFlowTest, APurposeAppliesItsPresetAndSkipsTheSectionsStepBothWays)
{
    WelcomeFlow flow;
    QStringList applied;
    const auto apply = [&applied](const SetupPreset& preset) { applied.append(preset.id); };
    EXPECT_FALSE(flow.canContinue());
    EXPECT_FALSE(flow.showsBack());
    EXPECT_FALSE(flow.primary(apply));
    EXPECT_EQ(flow.step(), 0);

    EXPECT_EQ(flow.shownSteps(), (QList<int>{0, 1, 2, 3}));
    flow.pick(SetupPreset::developer());
    EXPECT_TRUE(flow.isPicked(SetupPreset::developer()));
    EXPECT_FALSE(flow.isPicked(std::nullopt));
    EXPECT_EQ(flow.shownSteps(), (QList<int>{0, 2, 3})) << "the skipped sections step has no dot";
    flow.primary(apply);
    EXPECT_EQ(flow.step(), 2);
    EXPECT_EQ(applied, QStringList{"developer"});

    flow.back();
    EXPECT_EQ(flow.step(), 0);
    EXPECT_TRUE(flow.isPicked(SetupPreset::developer()));
    flow.pick(std::nullopt);
    EXPECT_EQ(flow.shownSteps(), (QList<int>{0, 1, 2, 3}));
    flow.primary(apply);
    EXPECT_EQ(flow.step(), 1);
    EXPECT_EQ(applied, QStringList{"developer"});
    flow.primary(apply);
    EXPECT_EQ(flow.step(), 2);
    flow.back();
    EXPECT_EQ(flow.step(), 1);
    flow.primary(apply);
    EXPECT_EQ(flow.primaryTitle(), QStringLiteral("Continue"));
    flow.primary(apply);
    EXPECT_EQ(flow.step(), 3);
    EXPECT_EQ(flow.primaryTitle(), QStringLiteral("Start Using Tessary"));
    flow.back();
    EXPECT_EQ(flow.step(), 2);
    flow.primary(apply);
    EXPECT_TRUE(flow.primary(apply));
    EXPECT_TRUE(flow.primary(apply)); // finishing again from a reopened window
}

TEST(WelcomeFlowTest, TheNeededPermissionsFollowTheChoices)
{
    using Choices = WelcomePermissions::Choices;
    using P = WelcomePermission;
    const auto sections = [](const char* text) { return SectionListText::preferences(QString::fromLatin1(text)); };
    struct Case {
        const char* name;
        Choices choices;
        QList<P> needed;
    };
    using K = Core::TessaryPermission::Kind;
    const Case cases[] = {
        {"nothing", {sections("system+ clipboard- keyboard- network-"), false, {}}, {}},
        {"clipboard history alone", {sections("system-"), true, {}}, {P::x11Session}},
        // Keyboard cleaning's gate is the input devices, not the X server.
        {"the keyboard section", {sections("keyboard+"), false, {}}, {P::inputDevices}},
        {"snippets or a window shortcut", {{}, false, {K::accessibility}}, {P::x11Session}},
        {"an area capture shortcut", {{}, false, {K::screenRecording}}, {P::x11Session}},
        {"one the welcome never asks for", {{}, false, {K::camera}}, {}},
        {"network, keyboard and clipboard", {sections("network+ keyboard+ clipboard+"), false,
                                             {K::screenRecording, K::accessibility}},
         {P::x11Session, P::inputDevices, P::wifiName}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WelcomePermissions::needed(c.choices), c.needed);
    }
}

TEST(WelcomeTrayHintTest, PointsAtTheTrayOrSaysHowToGetOneOnThisDesktop)
{
    EXPECT_EQ(WelcomeTrayHint::text(true, QStringLiteral("GNOME")),
              QStringLiteral("Tessary lives in your tray: one icon, with your computer's readings and tools behind it."));
    for (const char* gnome : {"GNOME", "ubuntu:GNOME", "gnome"}) {
        const QString text = WelcomeTrayHint::text(false, QString::fromLatin1(gnome));
        EXPECT_TRUE(text.contains(QStringLiteral("gnome-shell-extension-appindicator"))) << gnome;
        EXPECT_TRUE(text.endsWith(QStringLiteral("Meanwhile Tessary opens its window at each start, and its icon "
                                                 "appears as soon as a tray does.")));
    }
    const QString elsewhere = WelcomeTrayHint::text(false, QString());
    EXPECT_TRUE(elsewhere.startsWith(QStringLiteral("This desktop shows no tray, so Tessary has no icon yet: add a "
                                                    "system tray to your panel")));
    EXPECT_FALSE(elsewhere.contains(QStringLiteral("appindicator")));
}

} // namespace
