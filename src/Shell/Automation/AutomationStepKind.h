#pragma once

namespace Shell {

// The steps of an automation rule that another feature carries out on what
// it owns, each brought by that feature (Contributions::AutomationStep).
enum class AutomationStepKind {
    appVolume,
    connectVPN,
    disconnectVPN,
    keepAwake,
    allowSleep,
    brightness,
    darkMode,
    applyLayout,
    paste,
    runScript,
};

} // namespace Shell
