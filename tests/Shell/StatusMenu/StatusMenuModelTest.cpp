#include "Shell/StatusMenu/StatusMenuModel.h"
#include "UI/StatusMenu/StatusMenuView.h"

#include <QMenu>

#include <gtest/gtest.h>

namespace {

QStringList texts(const QList<Shell::StatusMenuEntry>& entries)
{
    QStringList lines;
    for (const Shell::StatusMenuEntry& entry : entries)
        lines << (entry.kind == Shell::StatusMenuEntry::Kind::separator ? QStringLiteral("---") : UI::StatusMenuView::itemText(entry));
    return lines;
}

const Shell::StatusMenuEntry* find(const QList<Shell::StatusMenuEntry>& entries, const QString& title)
{
    for (const Shell::StatusMenuEntry& entry : entries) {
        if (entry.title == title)
            return &entry;
    }
    return nullptr;
}

} // namespace

TEST(StatusMenuModel, BareBuildShowsOnlyWhatExists)
{
    Shell::StatusMenuState state;
    EXPECT_EQ(texts(Shell::StatusMenuModel::build(state)),
              (QStringList{QStringLiteral("QUICK ACTIONS"), QStringLiteral("Health Check"), QStringLiteral("---"),
                           QStringLiteral("Open Tessary Window"), QStringLiteral("---"), QStringLiteral("Quit Tessary\tCtrl+Q")}));
}

TEST(StatusMenuModel, SectionsAppearInOrderWithTheirLines)
{
    Shell::StatusMenuState state;
    state.readoutLines = {{QStringLiteral("CPU"), QStringLiteral("12%")}};
    state.network = Shell::StatusMenuState::Network{QStringLiteral("1.2 MB/s"), QStringLiteral("80 KB/s"), -65,
                                             QStringLiteral("wlan0"), QStringLiteral("192.168.1.5"), QString(), 23.6};
    state.audioOutputs = {{7, QStringLiteral("Speakers")}, {9, QStringLiteral("Headphones")}};
    state.defaultOutput = 9;
    state.vpnConnections = {{QStringLiteral("a"), QStringLiteral("Office"), Shell::StatusMenuState::VpnStatus::connected},
                            {QStringLiteral("b"), QStringLiteral("Home"), Shell::StatusMenuState::VpnStatus::connecting}};
    const QList<Shell::StatusMenuEntry> entries = Shell::StatusMenuModel::build(state);
    const QStringList lines = texts(entries);
    EXPECT_EQ(lines.mid(0, 14),
              (QStringList{QStringLiteral("TESSARY"), QStringLiteral("CPU\t12%"), QStringLiteral("---"),
                           QStringLiteral("NETWORK"), QStringLiteral("Download\t1.2 MB/s"), QStringLiteral("Upload\t80 KB/s"),
                           QStringLiteral("Signal\tGood  -65 dBm"), QStringLiteral("Interface\twlan0"),
                           QStringLiteral("Local IP\t192.168.1.5"), QStringLiteral("Round trip\t24 ms"),
                           QStringLiteral("Speed Test…"), QStringLiteral("---"), QStringLiteral("AUDIO"), QStringLiteral("Speakers")}));
    EXPECT_FALSE(find(entries, QStringLiteral("Speakers"))->checked);
    EXPECT_TRUE(find(entries, QStringLiteral("Headphones"))->checked);
    EXPECT_EQ(find(entries, QStringLiteral("Headphones"))->representedObject.value<uint32_t>(), 9u);

    const Shell::StatusMenuEntry* office = find(entries, QStringLiteral("Office"));
    EXPECT_TRUE(office->checked && office->enabled && office->value.isEmpty());
    const Shell::StatusMenuEntry* home = find(entries, QStringLiteral("Home"));
    EXPECT_FALSE(home->enabled);
    EXPECT_EQ(UI::StatusMenuView::itemText(*home), QStringLiteral("Home\tConnecting"));
}

TEST(StatusMenuModel, OneOutputDeviceShowsNoAudioSection)
{
    Shell::StatusMenuState state;
    state.audioOutputs = {{7, QStringLiteral("Speakers")}};
    EXPECT_FALSE(texts(Shell::StatusMenuModel::build(state)).contains(QStringLiteral("AUDIO")));
}

TEST(StatusMenuModel, QuickActionsFollowTheirServices)
{
    Shell::StatusMenuState state;
    state.portShares = {{QStringLiteral("s1"), 3000}, {QStringLiteral("s2"), 8080}};
    state.palette = Shell::StatusMenuState::ShortcutItem{Core::GlobalShortcut{49, Core::GlobalShortcut::shiftKey | Core::GlobalShortcut::cmdKey, QStringLiteral(" ")}};
    state.hub = Shell::StatusMenuState::ShortcutItem{};
    state.keepAwakeActive = true;
    state.quickActions = Shell::StatusMenuState::QuickActions{false, {{QStringLiteral("lockScreen"), QStringLiteral("Needs a session manager")}}};
    state.trashBusy = true;
    state.presenting = true;
    state.updatesReady = false;
    const QList<Shell::StatusMenuEntry> entries = Shell::StatusMenuModel::build(state);

    const Shell::StatusMenuEntry* share = find(entries, QStringLiteral("Stop Sharing Port 8080"));
    ASSERT_TRUE(share);
    EXPECT_EQ(share->action, Shell::StatusMenuAction::stopSharing);
    EXPECT_EQ(share->representedObject.toString(), QStringLiteral("s2"));
    EXPECT_EQ(find(entries, QStringLiteral("Search Tessary…"))->keyEquivalent, QStringLiteral("Meta+Shift+Space"));
    EXPECT_TRUE(find(entries, QStringLiteral("Show the Hub"))->keyEquivalent.isEmpty());
    EXPECT_TRUE(find(entries, QStringLiteral("Keep Awake"))->checked);
    EXPECT_FALSE(find(entries, QStringLiteral("Lock Screen"))->enabled);
    EXPECT_TRUE(find(entries, QStringLiteral("Eject All Disks"))->enabled);
    EXPECT_FALSE(find(entries, QStringLiteral("Empty Trash…"))->enabled);
    EXPECT_TRUE(find(entries, QStringLiteral("Stop Presenting")));
    EXPECT_FALSE(find(entries, QStringLiteral("Check for Updates…")));
    EXPECT_FALSE(find(entries, QStringLiteral("Recent Notifications")));
}

TEST(StatusMenuModel, SignalWordsFollowTheirThresholds)
{
    EXPECT_EQ(Shell::StatusMenuModel::signal(-81), QStringLiteral("Poor  -81 dBm"));
    EXPECT_EQ(Shell::StatusMenuModel::signal(-80), QStringLiteral("Fair  -80 dBm"));
    EXPECT_EQ(Shell::StatusMenuModel::signal(-70), QStringLiteral("Good  -70 dBm"));
    EXPECT_EQ(Shell::StatusMenuModel::signal(-60), QStringLiteral("Excellent  -60 dBm"));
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
    menu->popup(QPoint(0, 0));
    const QImage image = menu->grab().toImage();
    EXPECT_GT(image.height(), 200);
    if (const QString folder = qEnvironmentVariable("TESSARY_SCREENSHOTS"); !folder.isEmpty())
        image.save(folder + QStringLiteral("/status-menu.png"));
}
