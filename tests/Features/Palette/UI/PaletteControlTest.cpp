#include "Features/Palette/PaletteControl.h"

#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Support/ControlRows.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

using Features::Palette::PaletteControl;

namespace {

const QString paletteKey = QStringLiteral("palette.shortcut");

} // namespace

// Absent reads on (the built-in default), empty reads off; on removes the
// key so the palette chooses again, off stores empty; both register again.
TEST(PaletteControl, SwitchesBothWaysAndSaysWhenItsShortcutIsTaken)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    bool registered = true;
    int registrations = 0;
    const auto make = [&] {
        return PaletteControl::make(defaults, {[&] { return registered; }, [&] { ++registrations; }});
    };
    const Shell::Control control = make();
    EXPECT_EQ(rowOf(control), (ControlRow{"commandPalette", "Command palette",
                                          "A shortcut that searches every action Tessary has.", "magnifyingglass"}));
    EXPECT_TRUE(control.isOn());
    EXPECT_EQ(control.requirement, std::nullopt);

    control.setOn(false);
    EXPECT_EQ(store.data(paletteKey), QByteArray(""));
    EXPECT_FALSE(control.isOn());
    // No shortcut is not a taken one.
    registered = false;
    EXPECT_EQ(make().requirement, std::nullopt);

    control.setOn(true);
    EXPECT_FALSE(store.object(paletteKey));
    EXPECT_TRUE(control.isOn());
    EXPECT_EQ(registrations, 2);
    EXPECT_EQ(make().requirement, QStringLiteral("Another app already uses that combination"));

    // A stored value that does not decode is no shortcut.
    store.setObject(paletteKey, QByteArray("{broken"));
    EXPECT_FALSE(make().isOn());
}

TEST(PaletteControl, ThePaletteBringsItFirstInTheSystemGroup)
{
    TemporaryHome home;
    FeatureTestContext features;
    features.install<Features::Palette::PaletteFeature>(features.fakes(), features.defaults(), features.core());
    const QList<Shell::ControlGroup> groups = Shell::ControlCatalogue(features.contributions()).groups(false);
    const Shell::ControlGroup* system = findGroup(groups, QStringLiteral("system"));
    ASSERT_TRUE(system && !system->controls.isEmpty());
    EXPECT_EQ(system->controls.first().id, QStringLiteral("commandPalette"));
}
