#include "Features/Displays/UI/DisplayShortcuts.h"

#include "Core/Services/CoreServices.h"
#include "Features/Displays/DisplayBrightnessService.h"
#include "Features/Displays/DisplaysSettings.h"
#include "Features/Displays/UI/DisplaysFeature.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/FeatureTestContext.h"
#include "UI/Overlays/HUD.h"

#include <gtest/gtest.h>

namespace {

struct Overlay {
    QString text;
    QString symbol;
    bool isError = false;
    bool operator==(const Overlay&) const = default;
};

} // namespace

// What each step says, and that the level it names is the one set.
TEST(DisplayShortcuts, OverlaysNameTheDisplayAndItsNewLevelOrWhyItCannotStep)
{
    // Fakes of its own: the backlight's level must not reach other tests.
    Platform::Fake::FakeBackends fakes;
    FeatureTestContext features{fakes};
    Platform::Fake::FakeDisplaysBackends& displays = features.fakes().displays();
    QList<Overlay> shown;
    features.hud().island = [&](const QString& text, const QString& symbol, const QColor& tint) {
        shown.append({text, symbol, tint == UI::HUD::errorTint});
        return true;
    };
    auto& module = features.install<Features::Displays::DisplaysFeature>(features.fakes(), features.core().beat(), features.defaults());
    Features::Displays::DisplaysSettings settings(features.defaults());
    Features::Displays::DisplayShortcuts shortcuts(features.core().shortcutRegistry(), settings, module.brightness(),
                                                   module.power(), features.hud());

    // Nothing listed even after asking again: nothing to say.
    shortcuts.step(true);
    EXPECT_TRUE(shown.isEmpty());

    Platform::DisplayOutput panel;
    panel.id = 5;
    panel.connector = QStringLiteral("eDP-1");
    panel.key = panel.connector;
    panel.isBuiltIn = true;
    displays.outputs().setOutputs({panel});
    displays.ddc().setDisplays({});
    module.brightness().refresh();
    shortcuts.step(true);
    EXPECT_EQ(shown.takeLast(), (Overlay{QStringLiteral("Built-in display cannot be adjusted from here"),
                                         QStringLiteral("exclamationmark.triangle.fill"), true}));

    displays.panelBacklight().setPresent(0.55);
    module.brightness().refresh();
    shortcuts.step(true);
    EXPECT_EQ(shown.takeLast(), (Overlay{QStringLiteral("Built-in display  60%"), QStringLiteral("sun.max.fill")}));
    EXPECT_DOUBLE_EQ(*displays.panelBacklight().level(), 0.6);
    for (int step = 0; step < 6; ++step)
        shortcuts.step(false);
    // Never stepped below one step.
    EXPECT_EQ(shown.takeLast(), (Overlay{QStringLiteral("Built-in display  10%"), QStringLiteral("sun.min.fill")}));

    shortcuts.turnAllDisplaysOn();
    EXPECT_EQ(shown.takeLast(), (Overlay{QStringLiteral("No display is off"), QStringLiteral("display")}));
}
