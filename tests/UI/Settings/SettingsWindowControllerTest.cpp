#include "UI/Settings/SettingsWindowController.h"

#include "Shell/Contributions.h"

#include <QLabel>
#include <QListWidget>
#include <QMainWindow>

#include <gtest/gtest.h>

TEST(SettingsWindowController, ListsTheContributedPanesInTheSidebarsOrder)
{
    UI::SettingsWindowController controller{{}};
    EXPECT_TRUE(controller.panes().isEmpty());

    Shell::Contributions contributions;
    int made = 0;
    contributions.add(Shell::Contributions::SettingsPane{Shell::SettingsPane::commandPalette, QStringLiteral("Command Palette"),
                                                         QStringLiteral("magnifyingglass"), [&made] {
                                                             ++made;
                                                             return static_cast<QWidget*>(new QLabel(QStringLiteral("palette")));
                                                         }});
    contributions.add(Shell::Contributions::SettingsPane{Shell::SettingsPane::clipboard, QStringLiteral("Clipboard")});
    contributions.add(Shell::Contributions::SettingsPane{Shell::SettingsPane::permissions, QStringLiteral("Permissions")});
    controller.addPanes(contributions);
    EXPECT_EQ(controller.panes(), (QStringList{"permissions", "commandPalette", "clipboard"}));
    EXPECT_EQ(controller.currentPane(), QStringLiteral("permissions"));

    controller.show(QStringLiteral("commandPalette"));
    EXPECT_EQ(controller.currentPane(), QStringLiteral("commandPalette"));
    EXPECT_EQ(made, 1);
    auto* sidebar = controller.window()->findChild<QListWidget*>();
    ASSERT_TRUE(sidebar);
    ASSERT_EQ(sidebar->count(), 3);
    EXPECT_EQ(sidebar->item(1)->text(), QStringLiteral("Command Palette"));
    EXPECT_EQ(sidebar->currentRow(), 1);

    controller.show(QStringLiteral("no such pane"));
    EXPECT_EQ(controller.currentPane(), QStringLiteral("commandPalette"));
    controller.window()->close();
}
