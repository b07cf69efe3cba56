#pragma once

// The ids of palette actions that are stored (history, favourites, action
// shortcuts, hub tiles) and named in more than one place: each is spelled
// here once. Rows keep these ids for good, so a stored reference keeps
// finding its row.
namespace Shell::PaletteActionIDs {

// The main window and its pages.
inline constexpr char windowSettings[] = "window.settings";
inline constexpr char windowHealth[] = "window.health";
inline constexpr char windowStorage[] = "window.storage";
inline constexpr char windowProcesses[] = "window.processes";
inline constexpr char windowUninstaller[] = "window.uninstaller";
inline constexpr char windowServers[] = "window.servers";
inline constexpr char windowHomebrew[] = "window.homebrew";
inline constexpr char windowEnvironment[] = "window.environment";
inline constexpr char windowInspector[] = "window.inspector";
inline constexpr char windowSnippets[] = "window.snippets";
inline constexpr char windowAIUsage[] = "window.aiUsage";
inline constexpr char windowSystem[] = "window.system";
inline constexpr char windowScratchpad[] = "window.scratchpad";
inline constexpr char networkSpeedTest[] = "network.speedTest";
inline constexpr char automationOpen[] = "automation.open";

// Tools a palette row opens.
inline constexpr char paletteOpen[] = "palette.open";
inline constexpr char clipboardOpen[] = "clipboard.open";
inline constexpr char shelfOpen[] = "tools.shelf";
inline constexpr char radialOpen[] = "radial.open";

// The hub's tools, by their tile ids.
inline constexpr char toolPalette[] = "tool.palette";
inline constexpr char toolClipboard[] = "tool.clipboard";
inline constexpr char toolScratchpad[] = "tool.scratchpad";
inline constexpr char toolShelf[] = "tool.shelf";
inline constexpr char toolRadial[] = "tool.radial";
inline constexpr char toolColour[] = "tool.colour";
inline constexpr char toolScreenText[] = "tool.screenText";
inline constexpr char toolCaptureArea[] = "tool.captureArea";
inline constexpr char toolSettings[] = "tool.settings";

} // namespace Shell::PaletteActionIDs
