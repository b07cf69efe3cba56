#include "Shell/Settings/SettingsPanes.h"

#include <QLatin1StringView>

#include <array>

namespace Shell {

namespace {

struct PaneFacts {
    SettingsPane pane;
    const char* id;
    const char* rawValue;
    SettingsPaneGroup group;
};

using Group = SettingsPaneGroup;

// In declaration order.
constexpr std::array<PaneFacts, 27> paneFacts{{
    {SettingsPane::general, "general", "General", Group::tessary},
    {SettingsPane::shortcuts, "shortcuts", "Keyboard Shortcuts", Group::tessary},
    {SettingsPane::sections, "sections", "Sections", Group::tessary},
    {SettingsPane::controls, "controls", "Controls", Group::tessary},
    {SettingsPane::hub, "hub", "Hub", Group::tools},
    {SettingsPane::menuBar, "menuBar", "Menu bar", Group::tessary},
    {SettingsPane::clipboard, "clipboard", "Clipboard", Group::tools},
    {SettingsPane::snippets, "snippets", "Snippets", Group::tools},
    {SettingsPane::screenshots, "screenshots", "Screenshots", Group::tools},
    {SettingsPane::windows, "windows", "Windows", Group::computer},
    {SettingsPane::sound, "sound", "Sound", Group::computer},
    {SettingsPane::keyboard, "keyboard", "Keyboard", Group::computer},
    {SettingsPane::mouse, "mouse", "Mouse", Group::computer},
    {SettingsPane::displays, "displays", "Displays", Group::computer},
    {SettingsPane::keepAwake, "keepAwake", "Keep Awake", Group::computer},
    {SettingsPane::disks, "disks", "Disks", Group::system},
    {SettingsPane::network, "network", "Network", Group::system},
    {SettingsPane::alerts, "alerts", "Alerts", Group::system},
    {SettingsPane::permissions, "permissions", "Permissions", Group::tessary},
    {SettingsPane::commandPalette, "commandPalette", "Command Palette", Group::tools},
    {SettingsPane::presentation, "presentation", "Presentation", Group::computer},
    {SettingsPane::notchHub, "notchHub", "Notch Hub", Group::tessary},
    {SettingsPane::radialMenu, "radialMenu", "Radial Menu", Group::tools},
    {SettingsPane::shelf, "shelf", "Shelf and Scratchpad", Group::tools},
    {SettingsPane::appsAndDock, "appsAndDock", "Apps and Dock", Group::computer},
    {SettingsPane::focusTimer, "focusTimer", "Focus Timer", Group::tools},
    {SettingsPane::waterReminder, "waterReminder", "Water Reminder", Group::tools},
}};

// Each group's panes in the sidebar's order.
constexpr std::array sidebar{
    SettingsPane::general, SettingsPane::permissions, SettingsPane::shortcuts, SettingsPane::controls,
    SettingsPane::sections, SettingsPane::menuBar, SettingsPane::notchHub,
    SettingsPane::commandPalette, SettingsPane::hub, SettingsPane::radialMenu, SettingsPane::clipboard,
    SettingsPane::snippets, SettingsPane::screenshots, SettingsPane::shelf, SettingsPane::focusTimer,
    SettingsPane::waterReminder,
    SettingsPane::windows, SettingsPane::appsAndDock, SettingsPane::keyboard, SettingsPane::mouse,
    SettingsPane::sound, SettingsPane::displays, SettingsPane::keepAwake, SettingsPane::presentation,
    SettingsPane::disks, SettingsPane::network, SettingsPane::alerts,
};

const PaneFacts& factsOf(SettingsPane pane)
{
    return paneFacts[std::size_t(pane)];
}

} // namespace

QString SettingsPanes::id(SettingsPane pane)
{
    return QString::fromLatin1(factsOf(pane).id);
}

std::optional<SettingsPane> SettingsPanes::fromID(const QString& id)
{
    for (const PaneFacts& facts : paneFacts) {
        if (id == QLatin1StringView(facts.id))
            return facts.pane;
    }
    return std::nullopt;
}

QString SettingsPanes::rawValue(SettingsPane pane)
{
    return QString::fromLatin1(factsOf(pane).rawValue);
}

std::optional<SettingsPane> SettingsPanes::fromRawValue(const QString& rawValue)
{
    for (const PaneFacts& facts : paneFacts) {
        if (rawValue == QLatin1StringView(facts.rawValue))
            return facts.pane;
    }
    return std::nullopt;
}

SettingsPaneGroup SettingsPanes::group(SettingsPane pane)
{
    return factsOf(pane).group;
}

QList<SettingsPane> SettingsPanes::all()
{
    QList<SettingsPane> panes;
    for (const PaneFacts& facts : paneFacts)
        panes.append(facts.pane);
    return panes;
}

QList<SettingsPane> SettingsPanes::sidebarOrder()
{
    return QList<SettingsPane>(sidebar.cbegin(), sidebar.cend());
}

} // namespace Shell
