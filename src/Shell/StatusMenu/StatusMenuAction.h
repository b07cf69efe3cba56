#pragma once

namespace Shell {

// What an item of the status menu does when chosen.
enum class StatusMenuAction {
    none,
    togglePresenting, openPanel, openMainWindow, openSettings, checkForUpdates, reportProblem, quit,
    openSpeedTest, selectOutput, toggleVPN, turnDisplaysOn, stopSharing, openPalette, openHub,
    toggleKeepAwake, toggleCleaning, openClipboard, openShelf, openRecentNotifications, openHealthCheck,
    runQuickAction, toggleMicrophone, emptyTrash,
};

} // namespace Shell
