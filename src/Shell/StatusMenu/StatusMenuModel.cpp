#include "Shell/StatusMenu/StatusMenuModel.h"

#include "Base/Text/KeyNames.h"
#include "Core/Shortcuts/GlobalShortcut.h"

namespace Shell {

namespace {

using Entry = StatusMenuEntry;
using MenuAction = StatusMenuAction;

class Builder {
public:
    void header(const QString& title)
    {
        if (!m_entries.isEmpty())
            separator();
        Entry entry;
        entry.kind = Entry::Kind::header;
        entry.title = title.toUpper();
        entry.enabled = false;
        m_entries.append(entry);
    }
    void line(const QString& label, const QString& value)
    {
        Entry entry;
        entry.kind = Entry::Kind::twoColumn;
        entry.title = label;
        entry.value = value;
        entry.enabled = false;
        m_entries.append(entry);
    }
    Entry& item(const QString& title, MenuAction action, QVariant represented = {})
    {
        Entry entry;
        entry.title = title;
        entry.action = action;
        entry.representedObject = std::move(represented);
        m_entries.append(entry);
        return m_entries.last();
    }
    Entry& toggle(const QString& title, MenuAction action, bool on, QVariant represented = {})
    {
        Entry& entry = item(title, action, std::move(represented));
        entry.checkable = true;
        entry.checked = on;
        return entry;
    }
    void separator()
    {
        Entry entry;
        entry.kind = Entry::Kind::separator;
        entry.enabled = false;
        m_entries.append(entry);
    }
    QList<Entry> entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
};

void addReadout(Builder& menu, const StatusMenuState& state)
{
    if (state.readoutLines.isEmpty())
        return;
    menu.header(QStringLiteral("Tessary"));
    for (const auto& line : state.readoutLines)
        menu.line(line.title, line.value);
}

void addNetwork(Builder& menu, const StatusMenuState& state)
{
    if (!state.network)
        return;
    const StatusMenuState::Network& network = *state.network;
    menu.header(QStringLiteral("Network"));
    menu.line(QStringLiteral("Download"), network.download);
    menu.line(QStringLiteral("Upload"), network.upload);
    if (network.rssi)
        menu.line(QStringLiteral("Signal"), StatusMenuModel::signal(*network.rssi));
    if (!network.interfaceName.isEmpty())
        menu.line(QStringLiteral("Interface"), network.interfaceName);
    if (!network.localAddress.isEmpty())
        menu.line(QStringLiteral("Local IP"), network.localAddress);
    if (!network.router.isEmpty())
        menu.line(QStringLiteral("Router"), network.router);
    if (network.latencyMilliseconds)
        menu.line(QStringLiteral("Round trip"), QStringLiteral("%1 ms").arg(*network.latencyMilliseconds, 0, 'f', 0));
    menu.item(QStringLiteral("Speed Test…"), MenuAction::openSpeedTest);
}

void addAudio(Builder& menu, const StatusMenuState& state)
{
    if (state.audioOutputs.size() < 2)
        return;
    menu.header(QStringLiteral("Audio"));
    for (const auto& device : state.audioOutputs)
        menu.toggle(device.name, MenuAction::selectOutput, state.defaultOutput == device.id, QVariant::fromValue(device.id));
}

void addVpn(Builder& menu, const StatusMenuState& state)
{
    using Status = StatusMenuState::VpnStatus;
    if (state.vpnConnections.isEmpty())
        return;
    menu.header(QStringLiteral("VPN"));
    for (const auto& connection : state.vpnConnections) {
        const bool connected = connection.status == Status::connected;
        Entry& entry = menu.toggle(connection.name, MenuAction::toggleVPN, connected, connection.serviceId);
        if (!connected)
            entry.value = StatusMenuModel::vpnStatusText(connection.status);
        entry.enabled = connection.status != Status::connecting && connection.status != Status::disconnecting;
    }
}

void addShortcutItem(Builder& menu, const QString& title, MenuAction action, const std::optional<StatusMenuState::ShortcutItem>& item)
{
    if (!item)
        return;
    Entry& entry = menu.item(title, action);
    if (item->registeredShortcut)
        entry.keyEquivalent = StatusMenuModel::keyEquivalent(*item->registeredShortcut);
}

void addQuickActions(Builder& menu, const StatusMenuState& state)
{
    menu.header(QStringLiteral("Quick actions"));
    if (state.someDisplaysOff)
        menu.item(QStringLiteral("Turn All Displays Back On"), MenuAction::turnDisplaysOn);
    for (const auto& share : state.portShares)
        menu.item(QStringLiteral("Stop Sharing Port ") + QString::number(share.port), MenuAction::stopSharing, share.id);
    addShortcutItem(menu, QStringLiteral("Search Tessary…"), MenuAction::openPalette, state.palette);
    addShortcutItem(menu, QStringLiteral("Show the Hub"), MenuAction::openHub, state.hub);
    if (state.keepAwakeActive)
        menu.toggle(QStringLiteral("Keep Awake"), MenuAction::toggleKeepAwake, *state.keepAwakeActive);
    if (state.keyboardCleaningActive)
        menu.toggle(QStringLiteral("Clean the Keyboard"), MenuAction::toggleCleaning, *state.keyboardCleaningActive);
    if (state.clipboardAvailable)
        menu.item(QStringLiteral("Clipboard History"), MenuAction::openClipboard);
    addShortcutItem(menu, QStringLiteral("Show the Shelf"), MenuAction::openShelf, state.shelf);
    if (state.notificationsMirrorEnabled)
        menu.item(QStringLiteral("Recent Notifications"), MenuAction::openRecentNotifications);
    if (state.healthCheckAvailable)
        menu.item(QStringLiteral("Health Check"), MenuAction::openHealthCheck);
    if (state.quickActions)
        menu.toggle(QStringLiteral("Dark Mode"), MenuAction::runQuickAction, state.quickActions->darkMode, QStringLiteral("darkMode"));
    if (state.microphoneMuted)
        menu.toggle(QStringLiteral("Mute Microphone"), MenuAction::toggleMicrophone, *state.microphoneMuted);
    if (state.quickActions) {
        const std::pair<const char*, const char*> actions[] = {
            {"Lock Screen", "lockScreen"},
            {"Turn Off the Display", "sleepDisplay"},
            {"Start Screen Saver", "screenSaver"},
            {"Eject All Disks", "ejectAll"},
        };
        for (const auto& [title, identifier] : actions) {
            const QString id = QString::fromLatin1(identifier);
            menu.item(QString::fromLatin1(title), MenuAction::runQuickAction, id).enabled =
                state.quickActions->requirements.value(id).isEmpty();
        }
    }
    if (state.trashBusy)
        menu.item(QStringLiteral("Empty Trash…"), MenuAction::emptyTrash).enabled = !*state.trashBusy;
}

void addCommands(Builder& menu, const StatusMenuState& state)
{
    menu.separator();
    if (state.presenting)
        menu.item(*state.presenting ? QStringLiteral("Stop Presenting") : QStringLiteral("Start Presenting"), MenuAction::togglePresenting);
    if (state.panelAvailable)
        menu.item(QStringLiteral("Show Panel"), MenuAction::openPanel);
    menu.item(QStringLiteral("Open Tessary Window"), MenuAction::openMainWindow);
    if (state.settingsAvailable)
        menu.item(QStringLiteral("Settings…"), MenuAction::openSettings).keyEquivalent = Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral(","));
    if (state.updatesReady)
        menu.item(QStringLiteral("Check for Updates…"), MenuAction::checkForUpdates);
    if (state.reportProblemAvailable)
        menu.item(QStringLiteral("Report a Problem…"), MenuAction::reportProblem);
    menu.separator();
    menu.item(QStringLiteral("Quit Tessary"), MenuAction::quit).keyEquivalent = Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral("q"));
}

} // namespace

QList<StatusMenuEntry> StatusMenuModel::build(const StatusMenuState& state)
{
    Builder menu;
    addReadout(menu, state);
    addNetwork(menu, state);
    addAudio(menu, state);
    addVpn(menu, state);
    addQuickActions(menu, state);
    addCommands(menu, state);
    return menu.entries();
}

QString StatusMenuModel::signal(int rssi)
{
    const char* word = rssi < -80 ? "Poor" : rssi < -70 ? "Fair" : rssi < -60 ? "Good" : "Excellent";
    return QString::fromLatin1(word) + QStringLiteral("  ") + QString::number(rssi) + QStringLiteral(" dBm");
}

QString StatusMenuModel::vpnStatusText(StatusMenuState::VpnStatus status)
{
    using Status = StatusMenuState::VpnStatus;
    switch (status) {
    case Status::connecting: return QStringLiteral("Connecting");
    case Status::disconnecting: return QStringLiteral("Disconnecting");
    case Status::unavailable: return QStringLiteral("Unavailable");
    case Status::connected:
    case Status::disconnected: break;
    }
    return QStringLiteral("Not connected");
}

QString StatusMenuModel::keyEquivalent(const Core::GlobalShortcut& shortcut)
{
    return shortcut.displayString();
}

} // namespace Shell
