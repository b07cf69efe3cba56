#include "Features/Palette/UI/PaletteFeature.h"

#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Rows/StandInTerminal.h"
#include "Core/Applications/AppIndex.h"
#include "Core/Services/CoreServices.h"
#include "Features/Palette/UI/BookmarkSettingsSection.h"
#include "Features/Palette/UI/ContactsSettingsSection.h"
#include "Features/Palette/UI/PaletteSettingsPane.h"
#include "Features/Palette/UI/TerminalSettingsSection.h"
#include "Features/Palette/UI/WebSearchSettingsSection.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Text/Fake/FakeTextBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Services/PaletteCatalogue.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/Settings/SettingsPane.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/FileTree.h"
#include "Support/TemporaryHome.h"

#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>

using Features::Palette::PaletteFeature;

TEST(PaletteFeature, BringsTheCommandPalettePaneAndTheWarmUps)
{
    TemporaryHome home;
    FeatureTestContext features;
    FileTree tree;
    tree.write("applications/alpha.desktop", "[Desktop Entry]\n");
    features.fakes().applications().catalogue().setFolders({tree.filePath("applications")});
    Features::Palette::StandInTerminal terminal;
    features.context().services.provide<Shell::Terminal>(terminal);
    features.install<PaletteFeature>(features.fakes(), features.defaults(), features.core());

    const Shell::Contributions::SettingsPane* pane =
        features.contributions().settingsPane(Shell::SettingsPane::commandPalette);
    ASSERT_TRUE(pane);
    EXPECT_EQ(pane->rawValue, QStringLiteral("Command Palette"));
    EXPECT_EQ(pane->group, Shell::SettingsPaneGroup::tools);
    EXPECT_TRUE(pane->synonyms.contains(QStringLiteral("web search")));
    std::unique_ptr<QWidget> made(pane->make());
    auto* palettePane = dynamic_cast<Features::Palette::PaletteSettingsPane*>(made.get());
    ASSERT_TRUE(palettePane);

    // Shortcuts, Terminal (where a feature runs one), Web searches, Browser bookmarks; later sections
    // follow in the order added. Contacts come as a section of their own,
    // below the one the shortcuts feature adds.
    auto* later = new QLabel(QStringLiteral("Later"));
    palettePane->addSection(later);
    const QList<QWidget*> sections = palettePane->sections();
    ASSERT_EQ(sections.size(), 5);
    auto* shortcuts = dynamic_cast<QGroupBox*>(sections[0]);
    ASSERT_TRUE(shortcuts);
    EXPECT_EQ(shortcuts->title(), "Shortcuts");
    EXPECT_TRUE(dynamic_cast<Features::Palette::TerminalSettingsSection*>(sections[1]));
    EXPECT_TRUE(dynamic_cast<Features::Palette::WebSearchSettingsSection*>(sections[2]));
    EXPECT_TRUE(dynamic_cast<Features::Palette::BookmarkSettingsSection*>(sections[3]));
    EXPECT_EQ(sections[4], later);
    palettePane->show();
    EXPECT_LT(shortcuts->y(), sections[1]->y());
    EXPECT_LT(sections[2]->y(), later->y());
    const QList<Shell::Contributions::SettingsSection> below =
        features.contributions().settingsSections(Shell::SettingsPane::commandPalette);
    ASSERT_EQ(below.size(), 1);
    EXPECT_EQ(below[0].position, 20);
    std::unique_ptr<QWidget> contacts(below[0].make());
    EXPECT_TRUE(dynamic_cast<Features::Palette::ContactsSettingsSection*>(contacts.get()));

    bool warmed = false;
    for (const Shell::Contributions::Launch& step : features.contributions().launchSteps()) {
        if (step.step == Shell::LaunchStep::prewarmAppIndexAndDictionary) {
            step.run();
            warmed = true;
        }
    }
    EXPECT_TRUE(warmed);
    EXPECT_TRUE(eventually([&] { return features.core().appIndex().hasList(); }));
}

// A quit right after the palette's first opening, while the spell checker
// still loads its word lists: the teardown waits for it before the backends
// go, as long as the quit's bound allows, and ends the process there rather
// than free the checker under it.
TEST(PaletteFeatureDeathTest, AQuitRightAfterTheFirstOpeningWaitsForTheSpellChecker)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Base::Log::install(nullptr); // to standard error, which the test reads
            TemporaryHome home;
            Platform::Fake::FakeBackends fakes;
            Platform::Fake::FakeSpellChecker& checker = fakes.text().spellChecker();
            checker.holdLookups();
            {
                FeatureTestContext features(fakes);
                Features::Palette::CommandPaletteController& palette =
                    features.install<PaletteFeature>(fakes, features.defaults(), features.core()).controller();
                palette.show();
                if (!eventually([&] { return checker.isLookingUp(); }))
                    std::exit(4); // the first opening warmed no spell checker
                palette.close();
                Base::SerialQueue::quitting(std::chrono::milliseconds(100));
            }
            std::exit(3); // torn down with the warm-up still inside the checker
        },
        testing::ExitedWithCode(Base::SerialQueue::abandonedExitStatus),
        "com.tessary.app.palette.words did not end its work within 100 ms of quitting");
}

TEST(PaletteFeature, RegistersBothShortcutsAndTheStatusMenuLine)
{
    TemporaryHome home;
    FeatureTestContext features;
    Core::Defaults& defaults = features.defaults();
    defaults.setShortcut(Core::GlobalShortcut{1, Core::GlobalShortcut::cmdKey | Core::GlobalShortcut::shiftKey, "s"},
                         QStringLiteral("palette.selectionShortcut"));
    PaletteFeature& palette = features.install<PaletteFeature>(features.fakes(), defaults, features.core());
    Shell::Contributions& contributions = features.contributions();
    QStringList owners;
    for (const auto& owner : contributions.shortcutOwners())
        owners.append(owner.owner);
    EXPECT_EQ(owners, (QStringList{"commandPaletteShortcut", "selectionActionsShortcut"}));
    const Core::GlobalShortcut first = Core::GlobalShortcut::commandPaletteCandidates().first();
    features.fakes().input().hotKeys().holdElsewhere(first.keyCode, first.carbonModifiers);
    for (const auto& step : contributions.launchSteps()) {
        if (step.step == Shell::LaunchStep::registerPanelShortcuts
            || step.step == Shell::LaunchStep::registerSelectionShortcuts)
            step.run();
    }
    EXPECT_TRUE(palette.controller().isShortcutRegistered()) << "the next free candidate was settled";
    EXPECT_TRUE(palette.controller().isSelectionShortcutRegistered());

    const Shell::Contributions::MenuLine* line = contributions.menuLine(Shell::StatusMenuAction::openPalette);
    ASSERT_TRUE(line);
    Shell::StatusMenuState state;
    line->state(state);
    ASSERT_TRUE(state.palette);
    EXPECT_EQ(state.palette->registeredShortcut, defaults.commandPaletteShortcut());
    line->perform({});
    EXPECT_TRUE(palette.controller().isShowing());
    palette.controller().close();

    defaults.setCommandPaletteShortcut(std::nullopt);
    contributions.shortcutOwners().first().registerShortcuts();
    line->state(state);
    EXPECT_FALSE(state.palette->registeredShortcut) << "no shortcut shown while none is registered";
}

// What other features contribute joins the palette's own rows at its slot,
// even when it is contributed after the palette was installed.
TEST(PaletteFeature, TakesInTheRowsFeaturesContributeAtTheirSlots)
{
    TemporaryHome home;
    FeatureTestContext features;
    PaletteFeature& palette = features.install<PaletteFeature>(features.fakes(), features.defaults(), features.core());
    struct Answer : Shell::PaletteSource {
        std::optional<Rows> answer(const QString& query) override
        {
            if (query != QStringLiteral("2+2"))
                return std::nullopt;
            return Rows{Shell::Action({.id = "early.answer", .title = "Early", .symbol = "s", .group = "G"})};
        }
    } early;
    features.contributions().add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::typedPath, &early});
    const Shell::PaletteSource::Rows answered = palette.catalogue().commands(QStringLiteral("2+2"));
    ASSERT_EQ(answered.size(), 1);
    EXPECT_EQ(answered.first().id(), "early.answer") << "a step before the calculator answers first";
}

// What other features ask of the palette's rows: whether a row is shown, and
// the palette opened on a typed query or on a row's arguments.
TEST(PaletteFeature, LendsItsRowsAndOpensForAQueryOrARowsArguments)
{
    TemporaryHome home;
    FeatureTestContext features;
    PaletteFeature& palette = features.install<PaletteFeature>(features.fakes(), features.defaults(), features.core());
    Shell::PaletteCatalogue* lent = features.context().services.find<Shell::PaletteCatalogue>();
    ASSERT_NE(lent, nullptr);
    const QList<Shell::Action> rows = lent->all();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_TRUE(lent->shows(rows.first().id()));
    EXPECT_FALSE(lent->shows(QStringLiteral("no.such.row")));

    lent->openWithQuery(QStringLiteral("calc"));
    EXPECT_EQ(palette.controller().model().query(), QStringLiteral("calc"));
    EXPECT_FALSE(palette.controller().model().isEnteringArguments());

    Shell::ActionArgumentPrompt prompt{QStringLiteral("Name")};
    prompt.isRequired = true;
    const Shell::Action row({.id = QStringLiteral("asks"), .title = QStringLiteral("Asks"), .symbol = QStringLiteral("text.cursor"),
                             .group = QStringLiteral("Test"), .run = [] {}, .argumentPrompt = prompt});
    lent->openForArguments(row);
    EXPECT_TRUE(palette.controller().model().isEnteringArguments());
}
