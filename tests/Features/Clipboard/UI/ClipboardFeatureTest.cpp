#include "Features/Clipboard/UI/ClipboardFeature.h"

#include "Core/Settings/Defaults.h"
#include "Features/Clipboard/ClipboardCapture.h"
#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Settings/UserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Palette/PaletteSource.h"
#include "Shell/Services/ClipboardHistoryPause.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "Support/ContributedSteps.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

using Features::Clipboard::ClipboardFeature;
using Features::Clipboard::ClipboardSettings;

// The history's switch reaches the demand and the menu line; the history's
// rows sit at their palette slot.
TEST(ClipboardFeature, TheSwitchReachesTheDemandAndTheMenuAndTheRowsTheirSlot)
{
    TemporaryHome home;
    FeatureTestContext features;
    ClipboardFeature& clipboard =
        features.install<ClipboardFeature>(features.fakes(), features.defaults());
    Shell::Contributions& contributions = features.contributions();

    const Shell::Contributions::Service* service = contributions.service(Shell::BackgroundService::clipboard);
    const Shell::Contributions::MenuLine* line = contributions.menuLine(Shell::StatusMenuAction::openClipboard);
    ASSERT_TRUE(service && service->demandInput && line && line->state);
    const auto told = [&] {
        Shell::ServiceDemandInputs inputs;
        service->demandInput(inputs);
        Shell::StatusMenuState state;
        line->state(state);
        return std::pair(inputs.clipboardHistoryEnabled, state.clipboardAvailable);
    };
    EXPECT_EQ(told(), std::pair(true, true));
    features.defaults().store().setObject(ClipboardSettings::Declared::historyEnabled.key, false);
    EXPECT_EQ(told(), std::pair(false, false));

    features.defaults().store().setObject(ClipboardSettings::Declared::historyEnabled.key, true);
    clipboard.history().record(
        {Core::Payload::text(QStringLiteral("Kind regards")), QStringLiteral("org.example.Editor"), QStringLiteral("Editor")});
    const QList<Shell::Contributions::PaletteRows> rows = contributions.paletteRows();
    // The history's rows, the clipboard's rewrites as their own family, the
    // tools family's row that opens the history and the plain paste.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows.first().slot, Shell::PaletteSlot::launcherClipboardHistory);
    const QList<Shell::Action> shown = rows.first().source->rows({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first().title(), QStringLiteral("Kind regards"));
    EXPECT_EQ(rows.at(1).slot, Shell::PaletteSlot::clipboardTransforms);
    EXPECT_EQ(rows.at(1).source->rows({}).size(), 17);
    EXPECT_EQ(rows.at(2).slot, Shell::PaletteSlot::tools);
    const QList<Shell::Action> tool = rows.at(2).source->rows({});
    ASSERT_EQ(tool.size(), 1);
    EXPECT_EQ(tool.first().id(), QStringLiteral("clipboard.open"));
    EXPECT_TRUE(tool.first().needsFrontmostApp()) << "the history opens over the window in front";
    EXPECT_EQ(rows.last().slot, Shell::PaletteSlot::hub);
    EXPECT_EQ(rows.last().source->rows({}).first().id(), QStringLiteral("clipboard.pastePlain"));
}

// A rule's result goes onto the clipboard and is pasted into the app in
// front; without Accessibility it stays copied and the step says so.
TEST(ClipboardFeature, ThePasteStepCopiesThenPastes)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    FeatureTestContext features{fakes};
    features.install<ClipboardFeature>(fakes, features.defaults());
    const auto paste = [&features](const QString& text) {
        return performContributedStep(features.contributions(), Shell::AutomationStepKind::paste, {.text = text});
    };
    EXPECT_EQ(paste(QStringLiteral("first")).error(), QStringLiteral("Could only copy it"));
    EXPECT_EQ(fakes.clipboard().pasteboard().text(), QStringLiteral("first"));
    fakes.permissions().permissionProbe().accessibilityTrusted = true;
    EXPECT_TRUE(paste(QStringLiteral("second")));
    EXPECT_EQ(fakes.clipboard().pasteboard().text(), QStringLiteral("second"));
}

// Presenting pauses the history through the pause the feature lends: a
// stopped history counts as not recording.
TEST(ClipboardFeature, LendsThePauseOfItsHistory)
{
    TemporaryHome home;
    FeatureTestContext features;
    ClipboardFeature& clipboard = features.install<ClipboardFeature>(features.fakes(), features.defaults());
    const Shell::ServiceRef<Shell::ClipboardHistoryPause> pause(features.context().services);
    ASSERT_TRUE(pause);
    EXPECT_FALSE(pause->isRecording());
    clipboard.history().start();
    EXPECT_TRUE(pause->isRecording());
    pause->setPaused(true);
    EXPECT_TRUE(clipboard.history().isPaused());
    EXPECT_FALSE(pause->isRecording());
    clipboard.history().stop();
}
