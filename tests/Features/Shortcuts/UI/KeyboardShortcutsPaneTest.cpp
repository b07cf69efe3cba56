#include "Features/Shortcuts/UI/KeyboardShortcutsPane.h"
#include "Features/Shortcuts/ShortcutsTestRig.h"
#include "Support/ShownPicture.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using Features::Shortcuts::KeyboardShortcutsPane;
using namespace ShortcutsTest;

namespace {

class KeyboardShortcutsPaneTest : public testing::Test {
protected:
    void SetUp() override
    {
        rig.shortcuts.start();
        rig.defaults.setCommandPaletteShortcut(std::nullopt);
    }
    std::unique_ptr<KeyboardShortcutsPane> makePane()
    {
        auto pane = std::make_unique<KeyboardShortcutsPane>(
            rig.catalogue, rig.shortcuts, [this](const QString& p) { navigated.append(p); },
            Features::Shortcuts::ShortcutRecorderField::Hooks{});
        pane->resize(640, 900);
        return pane;
    }

    Rig rig;
    QStringList navigated;
};

} // namespace

TEST_F(KeyboardShortcutsPaneTest, ShowsItsSectionsForTheQuery)
{
    auto pane = makePane();
    QStringList all{"Command Palette", "Hub", "Radial Menu", "Clipboard History", "Screenshots", "Windows", "Shelf",
                    "Scratchpad", "Sound", "Brightness", "Displays", "Keyboard Cleaning", "Presentation Mode",
                    "Menu Bar", "Palette actions"};
    EXPECT_EQ(pane->sectionTitles(), all);
    EXPECT_EQ(pane->summaryText(), QStringLiteral("0 set, all working."));

    rig.desktop.holdElsewhere(commandK.keyCode, commandK.carbonModifiers);
    rig.defaults.setShortcut(commandK, QStringLiteral("hub.shortcut"));
    rig.registry.registerShortcut(commandK, QStringLiteral("hubShortcut"), [] {}); // redraws on its own
    EXPECT_TRUE(rig.store.set(optionCommandT, QStringLiteral("keep.awake"), QStringLiteral("Keep Awake"), {}));
    QCoreApplication::processEvents();
    all.prepend(QStringLiteral("Needs attention"));
    EXPECT_EQ(pane->sectionTitles(), all);

    pane->setQuery(QStringLiteral("keep"));
    EXPECT_EQ(pane->sectionTitles(), QStringList{QStringLiteral("Palette actions")});
    pane->setQuery(QStringLiteral("nothing like it"));
    EXPECT_TRUE(pane->sectionTitles().isEmpty());
    EXPECT_EQ(pane->model().noMatchText(), QStringLiteral("No shortcut matches “nothing like it”."));
}

TEST_F(KeyboardShortcutsPaneTest, ManyChangesInOneTurnRedrawOnce)
{
    auto pane = makePane();
    const int before = pane->redrawCount();
    EXPECT_TRUE(rig.store.set(commandK, QStringLiteral("a"), QStringLiteral("A"), {}));
    EXPECT_TRUE(rig.store.set(commandJ, QStringLiteral("b"), QStringLiteral("B"), {}));
    rig.registry.registerShortcut(commandL, QStringLiteral("hubShortcut"), [] {});
    EXPECT_EQ(pane->redrawCount(), before);
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->redrawCount(), before + 1);
}

TEST_F(KeyboardShortcutsPaneTest, RendersOffscreenForScreenshots)
{
    rig.desktop.holdElsewhere(commandK.keyCode, commandK.carbonModifiers);
    rig.defaults.setShortcut(commandK, QStringLiteral("hub.shortcut"));
    rig.registry.registerShortcut(commandK, QStringLiteral("hubShortcut"), [] {});
    rig.defaults.setShortcut(commandJ, QStringLiteral("shelf.shortcut"));
    EXPECT_TRUE(rig.store.set(optionCommandT, QStringLiteral("keep.awake"), QStringLiteral("Keep Awake"), {}));
    auto pane = makePane();
    EXPECT_EQ(pane->summaryText(), QStringLiteral("3 set, 1 need attention."));
    shownPicture(*pane, QSize(), QStringLiteral("keyboard-shortcuts-pane.png"));
    pane->setQuery(QStringLiteral("shelf"));
    shownPicture(*pane, QSize(), QStringLiteral("keyboard-shortcuts-pane-search.png"));
    EXPECT_EQ(pane->sectionTitles(), QStringList{QStringLiteral("Shelf")});
}
