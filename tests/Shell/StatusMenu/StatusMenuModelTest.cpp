#include "Shell/StatusMenu/StatusMenuModel.h"

#include <gtest/gtest.h>

namespace {

// An entry as one line: its title, then its value or else its shortcut after
// a tab, as the menu sets out its two columns.
QString line(const Shell::StatusMenuEntry& entry)
{
    if (entry.kind == Shell::StatusMenuEntry::Kind::separator)
        return QStringLiteral("---");
    const QString right = entry.value.isEmpty() ? entry.keyEquivalent : entry.value;
    return right.isEmpty() ? entry.title : entry.title + u'\t' + right;
}

QStringList texts(const QList<Shell::StatusMenuEntry>& entries)
{
    QStringList lines;
    for (const Shell::StatusMenuEntry& entry : entries)
        lines << line(entry);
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
    EXPECT_EQ(line(*home), QStringLiteral("Home\tConnecting"));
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
    EXPECT_EQ(find(entries, QStringLiteral("Search Tessary…"))->keyEquivalent, QStringLiteral("Shift+Super+Space"));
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
