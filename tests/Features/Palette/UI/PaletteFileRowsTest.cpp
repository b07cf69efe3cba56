#include "Core/Settings/Defaults.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/ActionHistoryStore.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Support/PaletteShot.h"
#include "UI/Kit/FileIconCache.h"
#include "Features/Palette/Engine/PathListing.h"
#include "Features/Palette/Engine/PathSource.h"
#include "Features/Palette/Rows/Files/FileVerbs.h"
#include "Features/Palette/Rows/Files/PathRows.h"
#include "Features/Palette/Rows/Typed/WordSource.h"
#include "Features/Palette/UI/CommandPaletteView.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Platform/Text/Fake/FakeSpellChecker.h"
#include "Platform/Text/Fake/FakeWordDictionary.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Shell/Contributions.h"

#include <gtest/gtest.h>

#include <QImage>

using Features::Palette::CommandPaletteView;

// Typed paths, their Command-K file verbs and a definition, as the palette
// window shows them.
TEST(PaletteFileRows, RendersOffscreenForScreenshots)
{
    FileTree home;
    home.write(QStringLiteral("Documents/Quarterly report.pdf"), "%PDF-1.4\n");
    home.write(QStringLiteral("Downloads/photo.jpg"), "");
    home.write(QStringLiteral("Desktop/todo.txt"), "milk\n");
    home.write(QStringLiteral("notes.md"), "# notes\n");

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Features::Palette::ActionHistoryStore historyStore{defaults};
    Features::Palette::CommandPaletteModel model{historyStore};
    model.home = home.path();
    Platform::Fake::FakePasteboard pasteboard;
    const auto nothing = [](const QString&) {};
    Shell::Contributions contributions;
    const Features::Palette::FileVerbs verbs(
        {.open = nothing, .reveal = nothing, .quickLook = nothing, .openWith = nothing}, {}, pasteboard, contributions);
    verbs.contribute(contributions);
    const Features::Palette::PathRows pathRows(verbs, home.path());
    Features::Palette::PathListing listing(home.path());
    Features::Palette::PathSource paths(
        listing, [&](const QList<Features::Palette::PathBrowser::Entry>& entries) { return pathRows.rows(entries); });
    Platform::Fake::FakeWordDictionary dictionary;
    dictionary.setDefinition(QStringLiteral("serendipity"),
                             QStringLiteral("serendipity | noun\nThe occurrence and development of events by chance "
                                            "in a happy or beneficial way."));
    Platform::Fake::FakeSpellChecker checker;
    Features::Palette::WordSource words(dictionary, checker, {.copy = nothing, .openAddress = nothing});
    Features::Palette::ActionCatalogue catalogue;
    catalogue.add(paths);
    catalogue.add(words);
    catalogue.install(model);
    UI::FileIconCache icons;
    CommandPaletteView view{model, nullptr, icons, [](const Shell::Action&) {}};
    model.reload({});

    const auto save = [&](const char* name) { EXPECT_FALSE(paletteShot(view, QString::fromUtf8(name)).isNull()); };

    model.setQuery(QStringLiteral("~/"));
    ASSERT_TRUE(eventually([&] { return model.results().size() == 4; }));
    EXPECT_EQ(model.results().first().title(), QStringLiteral("Desktop"));
    save("paths");

    model.setQuery(QStringLiteral("~/Documents/q"));
    ASSERT_TRUE(eventually([&] { return model.results().size() == 1; }));
    model.showActions(model.results().first());
    EXPECT_EQ(model.results().size(), 6);
    save("file-verbs");
    model.hideActions();

    model.setQuery(QStringLiteral("define serendipity"));
    ASSERT_TRUE(eventually([&] { return !model.results().isEmpty() && model.results().first().id() == "word.define"; }));
    save("definition");
}
