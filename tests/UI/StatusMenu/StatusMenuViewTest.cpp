#include "Core/Shortcuts/GlobalShortcut.h"
#include "Shell/StatusMenu/StatusMenuModel.h"
#include "UI/StatusMenu/StatusMenuView.h"
#include "Support/ShownPicture.h"

#include <QMenu>

#include <gtest/gtest.h>

TEST(StatusMenuView, ItemTextsShowTheValueOrElseTheShortcutInTheSecondColumn)
{
    Shell::StatusMenuState state;
    state.vpnConnections = {{QStringLiteral("b"), QStringLiteral("Home"), Shell::StatusMenuState::VpnStatus::connecting}};
    const QList<Shell::StatusMenuEntry> entries = Shell::StatusMenuModel::build(state);
    const auto itemTextOf = [&](const char* title) {
        for (const Shell::StatusMenuEntry& entry : entries) {
            if (entry.title == QLatin1StringView(title))
                return UI::StatusMenuView::itemText(entry);
        }
        return QStringLiteral("<no such entry>");
    };
    EXPECT_EQ(itemTextOf("Home"), QStringLiteral("Home\tConnecting"));
    EXPECT_EQ(itemTextOf("Quit Tessary"), QStringLiteral("Quit Tessary\tCtrl+Q"));
    EXPECT_EQ(itemTextOf("Health Check"), QStringLiteral("Health Check"));
}

TEST(StatusMenuView, ItemsPerformTheirActionWithTheirObject)
{
    Shell::StatusMenuState state;
    state.portShares = {{QStringLiteral("s1"), 3000}};
    QList<std::pair<Shell::StatusMenuAction, QVariant>> performed;
    std::unique_ptr<QMenu> menu(UI::StatusMenuView::build(Shell::StatusMenuModel::build(state), [&](Shell::StatusMenuAction action, const QVariant& object) {
        performed.append({action, object});
    }));
    for (QAction* action : menu->actions()) {
        if (action->text().startsWith(QStringLiteral("Stop Sharing")))
            action->trigger();
    }
    ASSERT_EQ(performed.size(), 1);
    EXPECT_EQ(performed[0].first, Shell::StatusMenuAction::stopSharing);
    EXPECT_EQ(performed[0].second.toString(), QStringLiteral("s1"));
    EXPECT_FALSE(menu->actions().first()->isEnabled());
}

TEST(StatusMenuView, RendersOffscreenForScreenshots)
{
    Shell::StatusMenuState state;
    state.readoutLines = {{QStringLiteral("CPU"), QStringLiteral("12%")}, {QStringLiteral("Memory"), QStringLiteral("7.9 GB")}};
    state.vpnConnections = {{QStringLiteral("a"), QStringLiteral("Office"), Shell::StatusMenuState::VpnStatus::connecting}};
    state.palette = Shell::StatusMenuState::ShortcutItem{Core::GlobalShortcut{49, Core::GlobalShortcut::shiftKey | Core::GlobalShortcut::cmdKey, QStringLiteral(" ")}};
    state.trashBusy = false;
    state.settingsAvailable = true;
    std::unique_ptr<QMenu> menu(UI::StatusMenuView::build(Shell::StatusMenuModel::build(state), [](Shell::StatusMenuAction, const QVariant&) {}));
    QStringList shown;
    for (const QAction* action : menu->actions())
        shown.append(action->text());
    for (const char* line : {"CPU\t12%", "Memory\t7.9 GB", "Office\tConnecting", "Quit Tessary\tCtrl+Q"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(line))) << line;
    menu->popup(QPoint(0, 0));
    shownPicture(*menu, QSize(), QStringLiteral("status-menu.png"));
}
