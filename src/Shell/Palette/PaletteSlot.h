#pragma once

namespace Shell {

// Where a source's rows stand in the palette, in the order the palette asks
// its sources. A feature adds its source at its slot; a slot no feature
// filled is passed over, and two sources at one slot are asked in the order
// they were added.
enum class PaletteSlot {
    // Typed commands: the first source whose answer is present answers alone.
    typedGeneratorRequest, // parsed on every query, kept for the generator step
    typedTerminalCommand,  // ">" command
    typedPath,
    typedAutomationKeyword,
    typedAddressPortShareOrUninstall,
    typedRecentCaptures,
    typedWordLookup, // "define" and "spell"
    typedQRCode,
    typedGenerator,
    typedDeveloperTool,
    typedTimerCommand,
    typedCalculator,
    typedUnitConversion,
    typedEmoji,
    typedSystemCommand, // volume, brightness, keep awake, address, port, share, uninstall
    typedWebSearch,     // search keywords, and the web fallback

    // The catalogue's families: every opening joins their rows in this order.
    navigation,
    quick,
    audio,
    power,
    network,
    disks,
    developerPorts,
    windows,
    clipboardTransforms,
    inspector,
    tools,
    // The launcher family, in its own steps.
    launcherCapture,
    launcherMenuBarIcons,
    launcherAutomation,
    launcherUserScripts,
    launcherTunnels,
    launcherQuitApps,
    launcherApps,
    launcherSettingsPanes,
    launcherControls,
    launcherSnippets,
    launcherClipboardHistory,
    launcherMediaAndContacts,
    launcherTimers,
    workflows,
    systemCommands,
    radialMenu,
    hub,
    cameraAndFileManager,
    devices,
    presets,
    notifications,
    smallAdditions,
    keyboardLightAndSystemSounds,
    input,
    recentCaptures,
    notchHub,
    waterReminder,
    displayPower,

    // Rows that come after the opening or the typing.
    bookmarks,
    fileKeywords,
    // Read once the palette is open.
    menuCommands,

    // Verbs of catalogue rows, after their own.
    shortcutVerbs,
    favouriteVerbs,

    // The hint row of an empty query.
    tryTyping,
};

} // namespace Shell
