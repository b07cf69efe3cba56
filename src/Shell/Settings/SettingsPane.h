#pragma once

namespace Shell {

// The panes of the settings window, in their fixed declaration order: a
// pane's identity. Everything else of a pane (its stored raw value, titles,
// group, place, words and view) comes from the feature that brings it; a
// pane no feature brought is not listed.
enum class SettingsPane {
    general,
    shortcuts,
    sections,
    controls,
    hub,
    menuBar,
    clipboard,
    snippets,
    screenshots,
    windows,
    sound,
    keyboard,
    mouse,
    displays,
    keepAwake,
    disks,
    network,
    alerts,
    permissions,
    commandPalette,
    presentation,
    notchHub,
    radialMenu,
    shelf,
    appsAndDock,
    focusTimer,
    waterReminder,
};

// The sidebar's groups, in their order.
enum class SettingsPaneGroup { tessary, tools, computer, system };

} // namespace Shell
