#include "App/Composition.h"
#include "Platform/Fake/FakeBackends.h"
#include "Features/Clipboard/ClipboardCapture.h"
#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardPaletteSource.h"
#include "Features/Clipboard/UI/ClipboardFeature.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Features/Scratchpad/ScratchpadService.h"
#include "Features/Scratchpad/UI/ScratchpadFeature.h"
#include "Features/Scratchpad/UI/ScratchpadView.h"
#include "Features/Scratchpad/UI/ScratchpadWindowController.h"
#include "Features/Shortcuts/UI/ShortcutRecorder.h"
#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/UI/SnippetsFeature.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Shell/Contributions.h"
#include "Shell/Settings/SettingsPane.h"
#include "Support/TemporaryHome.h"
#include "UI/MainWindow/MainWindowController.h"

#include <gtest/gtest.h>

#include <memory>

// The clipboard and the snippets reach each other through what each provides
// the other: the expander's writes are not copies for the history, and the
// history's "Save as Snippet" adds to the snippets and opens their page.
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
    snippets->service().typeLiteral(QStringLiteral("\U0001F642"));
    EXPECT_GT(pasteboard.changeCount(), before);
    EXPECT_EQ(clipboard->monitor().lastChangeCount(), pasteboard.changeCount());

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
