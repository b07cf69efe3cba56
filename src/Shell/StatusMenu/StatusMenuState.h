#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace Shell {

// What the status menu shows, read from the services each time it opens. A
// service that is not part of the build leaves its part absent, and the menu
// leaves out what depends on it.
struct StatusMenuState {
    struct Line {
        QString title;
        QString value;
    };
    struct Network {
        QString download; // formatted rates
        QString upload;
        std::optional<int> rssi;
        QString interfaceName;
        QString localAddress;
        QString router;
        std::optional<double> latencyMilliseconds;
    };
    struct AudioDevice {
        uint32_t id = 0;
        QString name;
    };
    enum class VpnStatus { connected, connecting, disconnecting, disconnected, unavailable };
    struct VpnConnection {
        QString serviceId;
        QString name;
        VpnStatus status = VpnStatus::disconnected;
    };
    struct PortShare {
        QString id;
        int port = 0;
    };
    // An item that opens something with a global shortcut: present when its
    // feature is part of the build; the shortcut shows only when registered.
    struct ShortcutItem {
        std::optional<Core::GlobalShortcut> registeredShortcut;
    };
    struct QuickActions {
        bool darkMode = false;
        // Requirement text per quick action; none means it can run.
        QHash<QString, QString> requirements;
    };

    QList<Line> readoutLines;
    std::optional<Network> network;
    QList<AudioDevice> audioOutputs;
    std::optional<uint32_t> defaultOutput;
    QList<VpnConnection> vpnConnections;

    bool someDisplaysOff = false;
    QList<PortShare> portShares;
    std::optional<ShortcutItem> palette;
    std::optional<ShortcutItem> hub;
    std::optional<bool> keepAwakeActive;
    std::optional<bool> keyboardCleaningActive;
    bool clipboardAvailable = false;
    std::optional<ShortcutItem> shelf;
    bool notificationsMirrorEnabled = false;
    bool healthCheckAvailable = true;
    std::optional<QuickActions> quickActions;
    std::optional<bool> microphoneMuted; // absent when the input device or its mute state is unknown
    std::optional<bool> trashBusy;       // absent without a Trash emptier

    std::optional<bool> presenting;
    bool panelAvailable = false;
    bool settingsAvailable = false;
    bool updatesReady = false;
    bool reportProblemAvailable = false;
};

} // namespace Shell
