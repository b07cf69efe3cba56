#include "App/Composition.h"
#include "Platform/Fake/FakeBackends.h"
#include "Features/Clipboard/ClipboardCapture.h"
#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardPaletteSource.h"
#include "Features/Clipboard/UI/ClipboardFeature.h"
#include "Features/Input/Sources/InputSourceService.h"
#include "Features/Input/UI/InputFeature.h"
#include "Features/MenuBar/MenuBarService.h"
#include "Features/MenuBar/MenuBarSnapshot.h"
#include "Features/MenuBar/UI/MenuBarFeature.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Features/Scratchpad/ScratchpadService.h"
#include "Features/Scratchpad/UI/ScratchpadFeature.h"
#include "Features/Scratchpad/UI/ScratchpadView.h"
#include "Features/Scratchpad/UI/ScratchpadWindowController.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Features/ScreenText/ScreenTextSettings.h"
#include "Features/Shortcuts/UI/ShortcutRecorder.h"
#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/SnippetsSettings.h"
#include "Features/Snippets/UI/SnippetsFeature.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Storage/UI/CleanupStageBar.h"
#include "Features/Storage/UI/StorageFeature.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Input/Fake/FakeInputBackends.h"
#include "Platform/Input/Fake/FakeInputSources.h"
#include "Shell/Contributions.h"
#include "Shell/Services/ActionPerforming.h"
#include "Shell/Services/ActionShortcutBindings.h"
#include "Shell/Services/BusiestProcesses.h"
#include "Shell/Services/CaskUpgrades.h"
#include "Shell/Services/ClipboardHistoryPause.h"
#include "Shell/Services/ColourPicking.h"
#include "Shell/Services/ContainerSearch.h"
#include "Shell/Services/FileOpener.h"
#include "Shell/Services/FocusState.h"
#include "Shell/Services/HealthChecking.h"
#include "Shell/Services/InstalledApps.h"
#include "Shell/Services/InputSourceState.h"
#include "Shell/Services/KeepAwakeControl.h"
#include "Shell/Services/KeyboardCleaningState.h"
#include "Shell/Services/ListeningPorts.h"
#include "Shell/Services/PortStopping.h"
#include "Shell/Services/OwnClipboardWrites.h"
#include "Shell/Services/PaletteCatalogue.h"
#include "Shell/Services/TextPasting.h"
#include "Shell/Services/PortSharing.h"
#include "Shell/Services/PresentationState.h"
#include "Shell/Services/ProblemReporting.h"
#include "Shell/Services/RunningTimers.h"
#include "Shell/Services/ScriptOutput.h"
#include "Shell/Services/ScriptRun.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/Services/ShelfAccess.h"
#include "Shell/Services/SnippetSaving.h"
#include "Shell/Services/StartAtLogin.h"
#include "Shell/Services/Terminal.h"
#include "Shell/Services/TextRewrites.h"
#include "Shell/Services/TextTyping.h"
#include "Shell/Services/TrashEmptying.h"
#include "Shell/Services/WifiNamePermission.h"
#include "Shell/Settings/SettingsPane.h"
#include "Shell/MainWindow/MainPage.h"
#include "Support/Eventually.h"
#include "Support/TemporaryHome.h"
#include "UI/MainWindow/MainWindowController.h"

#include <gtest/gtest.h>

#include <memory>

// The clipboard and the snippets reach each other through what each provides
// the other: the snippets' texts are typed as keys by the clipboard's paster,
// the clipboard left alone, and the history's "Save as Snippet" adds to the
// snippets and opens their page.
TEST(FeatureList, TheClipboardAndTheSnippetsReachEachOther)
{
    TemporaryHome home;
    // Fakes of its own: what another test stored does not reach it.
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    auto* clipboard = composition.feature<Features::Clipboard::ClipboardFeature>();
    auto* snippets = composition.feature<Features::Snippets::SnippetsFeature>();
    ASSERT_TRUE(clipboard && snippets);

    const Platform::Pasteboard& pasteboard = fakes.clipboard().pasteboard();
    const qint64 before = pasteboard.changeCount();
    fakes.permissions().permissionProbe().accessibilityTrusted = true;
    snippets->service().typeLiteral(QStringLiteral("\U0001F642"));
    const QList<Platform::Fake::FakeInputTapMaker::Typing> emoji{
        {QStringLiteral("\U0001F642"), 0, Shell::TextPasting::typedKeysMarker}};
    EXPECT_TRUE(eventually([&] { return fakes.input().inputTapMaker().typings() == emoji; }));
    EXPECT_EQ(pasteboard.changeCount(), before);

    clipboard->history().record(
        {Core::Payload::text(QStringLiteral("Kind regards")), QStringLiteral("org.example.Editor"), QStringLiteral("Editor")});
    const QList<Shell::Action> rows = clipboard->paletteSource().rows({});
    ASSERT_EQ(rows.size(), 1);
    for (const Shell::ActionAlternate& verb : rows.first().more()) {
        if (verb.title == QStringLiteral("Save as Snippet\u2026"))
            verb.run();
    }
    ASSERT_FALSE(snippets->service().snippets().isEmpty());
    EXPECT_EQ(snippets->service().snippets().last().expansion, QStringLiteral("Kind regards"));
    EXPECT_EQ(composition.mainWindow().entered(), Shell::MainDestination::snippets);
}

// The palette's scratchpad rows reach the scratchpad's window and notes.
TEST(FeatureList, ThePalettesScratchpadRowsReachTheScratchpad)
{
    TemporaryHome home;
    // Fakes of its own: what another test stored does not reach it.
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    auto* scratchpad = composition.feature<Features::Scratchpad::ScratchpadFeature>();
    ASSERT_TRUE(scratchpad);
    const Features::Palette::ActionCatalogue& catalogue = composition.feature<Features::Palette::PaletteFeature>()->catalogue();
    const std::optional<Shell::Action> open = catalogue.row(QStringLiteral("window.scratchpad"));
    const std::optional<Shell::Action> newNote = catalogue.row(QStringLiteral("window.scratchpad.new"));
    ASSERT_TRUE(open && newNote);

    open->run()();
    ASSERT_TRUE(scratchpad->window().window());
    EXPECT_TRUE(scratchpad->window().window()->isVisible());
    const qsizetype notes = scratchpad->service().notes().size();
    newNote->run()();
    EXPECT_EQ(scratchpad->service().notes().size(), notes + 1);
}

// Every feature brings its verbs for files to the one list, in the list's
// order whatever order the features were made in: a PDF in the clipboard
// history gets the palette's, the shelf's, the terminal's and the PDF verbs.
TEST(FeatureList, EveryFeatureBringsItsFileVerbsToTheOneList)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    QStringList titles;
    for (const Shell::ActionAlternate& verb : composition.contributions().fileVerbs({QStringLiteral("/tmp/Report.pdf")}))
        titles.append(verb.title);
    const QStringList expected{"Open", "Reveal in the file manager", "Preview", "Open With…", "Copy Path", "Copy File",
                               "Add to Shelf", "Open in Terminal", "Move To…", "Copy To…", "Share…",
                               QStringLiteral("Compress \u201CReport.pdf\u201D"), "Get Info", "Split into Pages",
                               "Make Smaller", "Export Pages as Images", "Export Pages as JPEG"};
    EXPECT_EQ(titles, expected);
    QStringList picture;
    for (const Shell::ActionAlternate& verb : composition.contributions().fileVerbs({QStringLiteral("/tmp/Sea.png")}))
        picture.append(verb.title);
    EXPECT_TRUE(picture.endsWith(QStringLiteral("Set as Wallpaper"))) << picture.join(", ").toStdString();
}

// The Apps list shows the bar of the one cleanup stage the storage pages
// keep: what is on that stage shows below the list.
TEST(FeatureList, TheApplicationsPageShowsTheStoragePagesStage)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    auto* storage = composition.feature<Features::Storage::StorageFeature>();
    const Shell::Contributions::Page* page = composition.contributions().page(Shell::MainDestination::applications);
    ASSERT_TRUE(storage && page && page->make);
    const Shell::MainPage made = page->make();
    const std::unique_ptr<QWidget> view(made.view);
    auto* bar = view->findChild<Features::Storage::CleanupStageBar*>();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isHidden());
    storage->stage().addFailures({QStringLiteral("Editor caches")});
    EXPECT_FALSE(bar->isHidden());
}

// Every pane records its shortcuts with the one recorder the shortcuts
// feature provides: the clipboard's pane, and the switcher's own section
// with its label.
TEST(FeatureList, ThePanesRecordWithTheShortcutsRecorder)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    const Shell::Contributions::SettingsPane* clipboard =
        composition.contributions().settingsPane(Shell::SettingsPane::clipboard);
    ASSERT_TRUE(clipboard && clipboard->make);
    const std::unique_ptr<QWidget> pane(clipboard->make());
    EXPECT_FALSE(pane->findChildren<Features::Shortcuts::ShortcutRecorder*>().isEmpty());

    const QList<Shell::Contributions::SettingsSection> sections =
        composition.contributions().settingsSections(Shell::SettingsPane::appsAndDock);
    ASSERT_FALSE(sections.isEmpty());
    const std::unique_ptr<QWidget> switcher(sections.first().make());
    const QList<Features::Shortcuts::ShortcutRecorder*> recorders =
        switcher->findChildren<Features::Shortcuts::ShortcutRecorder*>();
    ASSERT_EQ(recorders.size(), 1);
    EXPECT_EQ(recorders.first()->field().label(), QStringLiteral("Open the app switcher"));
}

// Each step a rule may hold that another feature acts on is brought by that
// feature, every service one feature asks another for is lent, and the
// palette, the timers and the scripts reserve their words.
TEST(FeatureList, EveryAutomationStepAndLentServiceHasItsFeature)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    const Shell::Contributions& contributions = composition.contributions();
    using K = Shell::AutomationStepKind;
    for (const K kind : {K::appVolume, K::connectVPN, K::disconnectVPN, K::keepAwake, K::allowSleep, K::brightness,
                         K::darkMode, K::applyLayout, K::paste, K::runScript}) {
        const Shell::Contributions::AutomationStep* step = contributions.automationStep(kind);
        EXPECT_TRUE(step && step->perform) << int(kind);
    }
    for (const K kind : {K::connectVPN, K::applyLayout, K::runScript})
        EXPECT_TRUE(contributions.automationStep(kind)->choices) << int(kind);

    const Shell::ServiceDirectory& services = composition.modules().context().services;
    EXPECT_TRUE(services.isSealed());
    EXPECT_TRUE(services.find<Shell::KeepAwakeControl>());
    EXPECT_TRUE(services.find<Shell::PresentationState>());
    EXPECT_TRUE(services.find<Shell::KeyboardCleaningState>());
    EXPECT_TRUE(services.find<Shell::FocusState>());
    EXPECT_TRUE(services.find<Shell::HealthChecking>());
    EXPECT_TRUE(services.find<Shell::RunningTimers>());
    EXPECT_TRUE(services.find<Shell::ShelfAccess>());
    EXPECT_TRUE(services.find<Shell::InputSourceState>());
    EXPECT_TRUE(services.find<Shell::ClipboardHistoryPause>());
    EXPECT_TRUE(services.find<Shell::ListeningPorts>());
    EXPECT_TRUE(services.find<Shell::PortStopping>());
    EXPECT_TRUE(services.find<Shell::ScriptOutput>());
    EXPECT_TRUE(services.find<Shell::WifiNamePermission>());
    EXPECT_TRUE(services.find<Shell::StartAtLogin>());
    EXPECT_TRUE(services.find<Shell::InstalledApps>());
    EXPECT_TRUE(services.find<Shell::Terminal>());
    EXPECT_TRUE(services.find<Shell::TextPasting>());
    EXPECT_TRUE(services.find<Shell::OwnClipboardWrites>());
    EXPECT_TRUE(services.find<Shell::TextRewrites>());
    EXPECT_TRUE(services.find<Shell::SnippetSaving>());
    EXPECT_TRUE(services.find<Shell::TextTyping>());
    EXPECT_TRUE(services.find<Shell::BusiestProcesses>());
    EXPECT_TRUE(services.find<Shell::ContainerSearch>());
    EXPECT_TRUE(services.find<Shell::TrashEmptying>());
    EXPECT_TRUE(services.find<Shell::ColourPicking>());
    EXPECT_TRUE(services.find<Shell::FileOpener>());
    EXPECT_TRUE(services.find<Shell::PortSharing>());
    EXPECT_TRUE(services.find<Shell::ProblemReporting>());
    EXPECT_TRUE(services.find<Shell::CaskUpgrades>());
    EXPECT_TRUE(services.find<Shell::ScriptRun>());
    EXPECT_TRUE(services.find<Shell::PaletteCatalogue>());
    EXPECT_TRUE(services.find<Shell::ActionPerforming>());
    EXPECT_TRUE(services.find<Shell::ActionShortcutBindings>());

    EXPECT_EQ(contributions.reservedWords().size(), 3);
    QList<Core::TessaryPermission::Kind> wanted;
    for (const Shell::Contributions::PermissionUse& use : contributions.permissionUses())
        wanted.append(use.permission);
    EXPECT_EQ(wanted.count(Core::TessaryPermission::accessibility), 2);
    EXPECT_EQ(wanted.count(Core::TessaryPermission::screenRecording), 1);
    EXPECT_EQ(contributions.sectionCards(Core::PanelSection::battery).size(), 1);
    EXPECT_EQ(contributions.sectionCards(Core::PanelSection::system).size(), 1) << "the process list's strain card";
    EXPECT_EQ(contributions.pageCards(Shell::MainDestination::applications).size(), 1) << "the cleanup stage's bar";
}

// The snippets and the captures tell the welcome which permission their
// stored choices want (the windows' shortcuts are the Windows feature's test).
TEST(FeatureList, TheSnippetsAndTheCapturesTellTheWelcomeWhatTheyWant)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    App::Composition composition(fakes);
    const auto wanted = [&composition] {
        QList<Core::TessaryPermission::Kind> kinds;
        for (const Shell::Contributions::PermissionUse& use : composition.contributions().permissionUses())
            if (use.wanted())
                kinds.append(use.permission);
        return kinds;
    };
    EXPECT_TRUE(wanted().isEmpty());
    composition.defaults().rules().write(Features::Snippets::SnippetsSettings::enabled, true);
    EXPECT_EQ(wanted(), QList<Core::TessaryPermission::Kind>{Core::TessaryPermission::accessibility});
    composition.defaults().rules().write(Features::Snippets::SnippetsSettings::enabled, false);
    composition.defaults().setShortcut(Core::GlobalShortcut{21, Core::GlobalShortcut::cmdKey, QStringLiteral("4")},
                                       Features::ScreenText::ScreenTextSettings::areaShortcut);
    EXPECT_EQ(wanted(), QList<Core::TessaryPermission::Kind>{Core::TessaryPermission::screenRecording});
}

// The status readout shows the input source Input reads, and none while it
// reads none.
TEST(FeatureList, TheReadoutShowsTheInputSourceInputReads)
{
    TemporaryHome home;
    Platform::Fake::FakeBackends fakes;
    Platform::Fake::FakeInputSources& system = fakes.input().inputSources();
    system.sources = {{QStringLiteral("xkb:ru"), QStringLiteral("Russian"), {QStringLiteral("ru")}}};
    system.selected = system.sources.at(0);
    App::Composition composition(fakes);
    auto* menuBar = composition.modules().find<Features::MenuBar::MenuBarFeature>();
    auto* input = composition.modules().find<Features::Input::InputFeature>();
    ASSERT_TRUE(menuBar && input);
    input->inputSources().stop();
    EXPECT_EQ(menuBar->service().snapshot().inputSource, std::nullopt);
    input->inputSources().start();
    using InputSource = Features::MenuBar::MenuBarSnapshot::InputSource;
    EXPECT_EQ(menuBar->service().snapshot().inputSource,
              (InputSource{QStringLiteral("RU"), QStringLiteral("Russian")}));
}
