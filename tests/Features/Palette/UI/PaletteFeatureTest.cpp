#include "Features/Palette/UI/AddWebSearchSheet.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Features/Palette/UI/PaletteSettingsPane.h"
#include "Features/Palette/UI/TerminalSettingsSection.h"
#include "Features/Palette/UI/WebSearchSettingsSection.h"

#include "Core/Settings/Defaults.h"
#include "Features/Palette/Sources/AppIndex.h"
#include "Features/Palette/Sources/BookmarkIndex.h"
#include "Features/Palette/Sources/ContactDirectory.h"
#include "Features/Palette/UI/BookmarkSettingsSection.h"
#include "Features/Palette/UI/ContactsSettingsSection.h"
#include "Platform/Applications/Fake/FakeApplicationCatalogue.h"
#include "Platform/Contacts/Fake/FakeAddressBook.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"

#include <QLabel>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

TEST(PaletteFeature, BringsTheCommandPalettePaneAndTheWarmUps)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    FileTree tree;
    tree.write("applications/alpha.desktop", "[Desktop Entry]\n");
    Platform::Fake::FakeApplicationCatalogue catalogue;
    catalogue.setFolders({tree.filePath("applications")});
    Features::Palette::AppIndex index(catalogue);
    Features::Palette::BookmarkIndex bookmarks(tree.filePath("home"), tree.filePath("home"));
    Platform::Fake::FakeAddressBook addressBook;
    Features::Palette::ContactDirectory contacts(addressBook);
    Shell::Contributions contributions;
    Features::Palette::PaletteFeature::registerWith(contributions, defaults, {index, bookmarks, contacts});

    ASSERT_EQ(contributions.settingsPanes().size(), 1);
    const Shell::Contributions::SettingsPane pane = contributions.settingsPanes().first();
    EXPECT_EQ(pane.pane, Shell::SettingsPane::commandPalette);
    EXPECT_EQ(pane.title, QStringLiteral("Command Palette"));
    std::unique_ptr<QWidget> made(pane.make());
    auto* palettePane = dynamic_cast<Features::Palette::PaletteSettingsPane*>(made.get());
    ASSERT_TRUE(palettePane);

    // Terminal, Web searches, Browser bookmarks, Contacts; later sections
    // follow in the order added, and one may go above them.
    auto* later = new QLabel(QStringLiteral("Later"));
    palettePane->addSection(later);
    auto* top = new QLabel(QStringLiteral("Shortcuts"));
    palettePane->insertSection(0, top);
    const QList<QWidget*> sections = palettePane->sections();
    ASSERT_EQ(sections.size(), 6);
    EXPECT_EQ(sections[0], top);
    EXPECT_TRUE(dynamic_cast<Features::Palette::TerminalSettingsSection*>(sections[1]));
    EXPECT_TRUE(dynamic_cast<Features::Palette::WebSearchSettingsSection*>(sections[2]));
    EXPECT_TRUE(dynamic_cast<Features::Palette::BookmarkSettingsSection*>(sections[3]));
    EXPECT_TRUE(dynamic_cast<Features::Palette::ContactsSettingsSection*>(sections[4]));
    EXPECT_EQ(sections[5], later);
    palettePane->show();
    EXPECT_LT(top->y(), sections[1]->y());
    EXPECT_LT(sections[2]->y(), later->y());

    ASSERT_EQ(contributions.launchSteps().size(), 1);
    const Shell::Contributions::Launch& step = contributions.launchSteps().first();
    EXPECT_EQ(step.step, Shell::LaunchStep::prewarmAppIndexAndDictionary);
    step.run();
    EXPECT_TRUE(eventually([&] { return index.hasList(); }));
    QThreadPool::globalInstance()->waitForDone();
}
