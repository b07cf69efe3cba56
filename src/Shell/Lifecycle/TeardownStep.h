#pragma once

namespace Shell {

// The teardown on quit, in its order.
enum class TeardownStep {
    stopInputServices,
    turnAllDisplaysOn,
    stopInspectorRestoringProxy,
    stopPortShares,
    stopVolumeMixer,
    stopPresentationAndKeepAwake,
    stopUserScript,
    stopAutomationAndOverlays,
    stopAlertsAndReadoutTimer,
    stopMonitors,
    restoreDisplayDimming,
    stopNetworkAndBatteryReaders,
    stopSnippetsAudioAndTunnels,
    // Work that writes beside the person's files stops and removes what it half made.
    stopFileWork,
    flushScratchpad,
    flushShelf,
    flushTimers,
    stopClipboardAndFlush,
    // The settings file is written here; the system's own store needs no step.
    flushSettings,
};

} // namespace Shell
