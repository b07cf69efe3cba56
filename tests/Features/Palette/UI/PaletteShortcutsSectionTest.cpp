#include "Features/Palette/UI/PaletteShortcutsSection.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsKeys.h"
#include "Core/Services/CoreServices.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/PaletteSettings.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Input/Fake/FakeInputBackends.h"
#include "Platform/Settings/UserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Lifecycle/LaunchStep.h"
#include "Support/FeatureTestContext.h"
#include "Support/TemporaryHome.h"
#include "UI/FeatureContext.h"
#include "UI/Settings/SettingsGroup.h"
#include "UI/Settings/ShortcutRecorders.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

using Features::Palette::PaletteShortcutsSection;

namespace {

// A recorder that keeps its write, so the test records as a person would.
struct PaletteRecorders {
    UI::ShortcutRecorderMaker maker()
    {
        return [this](QWidget* parent, const std::optional<QString>& owner, const QString&, auto read, auto write) {
            writes.insert(owner.value_or(QString()), write);
            reads.insert(owner.value_or(QString()), read);
            return new QWidget(parent);
        };
    }

    QHash<QString, std::function<void(const std::optional<Core::GlobalShortcut>&)>> writes;
    QHash<QString, std::function<std::optional<Core::GlobalShortcut>()>> reads;
};

QStringList paletteWarningsShown(const QWidget& section)
{
    QStringList shown;
    for (const QLabel* label : section.findChildren<QLabel*>())
        if (!label->isHidden() && (label->text() == PaletteShortcutsSection::paletteTaken
                                   || label->text() == PaletteShortcutsSection::selectionTaken))
            shown.append(label->text());
    return shown;
}

} // namespace

// Clearing the palette's shortcut keeps it cleared after a restart, with no
// warning; a combination another program holds shows the warning under its
// own recorder and stays stored; another choice clears the warning.
TEST(PaletteShortcutsSection, ClearedStaysClearedAndTakenWarns)
{
    TemporaryHome home;
    FeatureTestContext features;
    auto& palette = features.install<Features::Palette::PaletteFeature>(
        features.fakes(), features.defaults(), features.core());
    PaletteRecorders recorders;
    features.context().shortcutRecorders.provide(recorders.maker());
    Core::Defaults& defaults = features.defaults();
    // Launched: the palette settles its built-in shortcut and registers both.
    for (const auto& step : features.contributions().launchSteps()) {
        if (step.step == Shell::LaunchStep::registerPanelShortcuts
            || step.step == Shell::LaunchStep::registerSelectionShortcuts)
            step.run();
    }
    const std::unique_ptr<UI::SettingsGroup> section(PaletteShortcutsSection::make(
        {defaults, features.contributions(), features.core().shortcutRegistry(), recorders.maker()}));
    section->show();
    ASSERT_TRUE(recorders.writes.contains(QStringLiteral("commandPaletteShortcut")));
    ASSERT_TRUE(recorders.writes.contains(QStringLiteral("selectionActionsShortcut")));
    EXPECT_TRUE(paletteWarningsShown(*section).isEmpty());

    recorders.writes.value(QStringLiteral("commandPaletteShortcut"))(std::nullopt);
    EXPECT_EQ(defaults.store().data(Core::SettingsKeys::paletteShortcut), QByteArray(""));
    EXPECT_EQ(Core::Defaults(defaults.store()).commandPaletteShortcut(), std::nullopt) << "after a restart";
    EXPECT_FALSE(palette.controller().isShortcutRegistered());
    EXPECT_TRUE(paletteWarningsShown(*section).isEmpty());

    const Core::GlobalShortcut held{49, Core::GlobalShortcut::optionKey, QStringLiteral(" ")};
    const Core::GlobalShortcut free{40, Core::GlobalShortcut::optionKey | Core::GlobalShortcut::shiftKey,
                                    QStringLiteral("k")};
    features.fakes().input().hotKeys().holdElsewhere(held.keyCode, held.carbonModifiers);
    recorders.writes.value(QStringLiteral("commandPaletteShortcut"))(held);
    EXPECT_EQ(paletteWarningsShown(*section), QStringList{PaletteShortcutsSection::paletteTaken});
    EXPECT_EQ(defaults.commandPaletteShortcut(), held) << "the choice is kept";
    recorders.writes.value(QStringLiteral("selectionActionsShortcut"))(held);
    EXPECT_EQ(paletteWarningsShown(*section),
              (QStringList{PaletteShortcutsSection::paletteTaken, PaletteShortcutsSection::selectionTaken}));
    EXPECT_EQ(defaults.shortcut(Features::Palette::PaletteSettings::selectionShortcut), held);

    recorders.writes.value(QStringLiteral("commandPaletteShortcut"))(free);
    recorders.writes.value(QStringLiteral("selectionActionsShortcut"))(std::nullopt);
    EXPECT_TRUE(paletteWarningsShown(*section).isEmpty());
    EXPECT_TRUE(palette.controller().isShortcutRegistered());
    EXPECT_FALSE(defaults.store().object(Features::Palette::PaletteSettings::selectionShortcut).has_value())
        << "none removes the selection shortcut's key";
}
