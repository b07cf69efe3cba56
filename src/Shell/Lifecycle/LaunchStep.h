#pragma once

namespace Shell {

// The launch sequence, in its order. Each feature's step has its place here
// whether or not the feature is part of the build yet.
enum class LaunchStep {
    applyStagedSettingsImport,
    migrateSettingsPaneIds,
    settlePanelSections,
    installMainMenu,
    prewarmAppIndexAndDictionary,
    giveUsageServicePath,
    createStatusItem,
    startAutomation,
    registerCaptureShortcuts,
    sweepTemporaryCaptures,
    // Hidden temporaries a killed run left beside the person's files.
    sweepLeftTemporaries,
    installTerminationSignal,
    installNotificationDelegate,
    logAccessibilityTrust,
    installTimerAndWaterCoordinators,
    deleteLegacyWaterLog,
    reconcileServices,
    startClipboardRetention,
    followMainWindowPages,
    keepAwakeAtLaunch,
    recordFirstLaunchDate,
    startSelfUpdate,
    scheduleHalfSecondStep,
    startReadoutTimer,
    startAlertSampler,
    sweepTerminalScripts,
    restoreSystemProxy,
    restorePointerAcceleration,
    restoreKeyboardMapping,
    giveQuickActionsVolumes,
    registerPanelShortcuts,
    registerActionShortcuts,
    registerSelectionShortcuts,
    startClipboardAutoClear,
    registerAudioAndColourShortcuts,
    registerDisplayShortcuts,
    turnDisplaysBackOn,
    registerPresentationScratchpadAndRadialMenu,
    startTunnelsAndPortShares,
    applyDiskImageWatching,
    giveAppUpdatesCasks,
    applyHeadphoneGuardAndAudioPriority,
    startSnippets,
    registerWindowShelfAndCleaningShortcuts,
};

} // namespace Shell
