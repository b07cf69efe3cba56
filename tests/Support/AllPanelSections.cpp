#include "Support/AllPanelSections.h"

#include "Shell/Panel/DeveloperHomeLines/DeveloperHomeLines.h"

namespace Tests {

QList<Shell::Contributions::PanelSection> allPanelSections()
{
    using Core::PanelSection;
    using Shell::MainDestination;
    return {
        {.section = PanelSection::volume, .title = "Volume Mixer", .symbol = "slider.horizontal.3",
         .summary = "Per-app volume, output routing and the microphone",
         .keywords = {"sound", "audio", "mixer", "per app volume"}, .missingTile = "Per-app levels"},
        {.section = PanelSection::displays, .title = "Displays", .symbol = "display",
         .summary = "Brightness for the built-in panel and external monitors",
         .keywords = {"brightness", "monitor", "screen"}, .missingTile = "0 displays"},
        {.section = PanelSection::system, .title = "System", .symbol = "cpu",
         .summary = "CPU, memory, swap, sensors and what is working hardest",
         .keywords = {"cpu", "memory", "ram", "gpu", "temperature", "fans", "sensors"},
         .page = MainDestination::system},
        {.section = PanelSection::network, .title = "Network", .symbol = "globe",
         .summary = "Throughput, the connection's details, Speed Test and VPNs",
         .keywords = {"wifi", "wi-fi", "wireless", "internet", "ip", "router", "dns", "ethernet", "hotspot"},
         .page = MainDestination::speedTest},
        {.section = PanelSection::disks, .title = "Disks", .symbol = "internaldrive",
         .summary = "Mounted volumes, throughput, health and reclaiming space",
         .keywords = {"drives", "volumes", "eject", "storage"}, .page = MainDestination::storage},
        {.section = PanelSection::files, .title = "Recent Files", .symbol = "tray.full",
         .summary = "Screenshots and downloads, ready to drag out", .missingTile = "Nothing new"},
        {.section = PanelSection::battery, .title = "Battery", .symbol = "battery.100",
         .summary = "Charge, health, accessories and keeping the computer awake",
         .keywords = {"power", "charge", "charging"}, .missingTile = "No battery"},
        {.section = PanelSection::clipboard, .title = "Clipboard", .symbol = "doc.on.clipboard",
         .summary = "Clipboard history and what it is allowed to record", .missingTile = "0 items"},
        {.section = PanelSection::keyboard, .title = "Keyboard", .symbol = "keyboard",
         .summary = "Locking the keyboard so it can be wiped down", .missingTile = "Lock to clean"},
        {.section = PanelSection::controls, .title = "Controls", .symbol = "switch.2",
         .summary = "Every behaviour Tessary has been told to keep doing, as switches",
         .missingTile = "No switches on"},
        {.section = PanelSection::timer, .title = "Timer", .symbol = "timer",
         .summary = "Countdowns, a stopwatch with laps, and focus sessions",
         .keywords = {"alarm", "countdown", "stopwatch", "pomodoro"}, .missingTile = "No timers"},
        {.section = PanelSection::devServers, .title = "Dev Servers", .symbol = "chevron.left.forwardslash.chevron.right",
         .summary = "What is listening on this computer, and its Homebrew services",
         .keywords = {"ports", "listening", "localhost", "developer", "brew services", "postgres", "redis"},
         .page = MainDestination::environment, .missingTile = "None running"},
        {.section = PanelSection::containers, .title = "Containers", .symbol = "shippingbox",
         .summary = "Docker containers: ports, memory, start, stop and logs",
         .keywords = {"docker", "orbstack", "colima", "compose", "developer"},
         .missingTile = Shell::HomeLines::containers(Shell::HomeLines::DockerAvailability::unknown, 0)},
        {.section = PanelSection::aiUsage, .title = "AI Usage", .symbol = "sparkles",
         .summary = "Tokens Claude Code and Codex used, and their plan limits",
         .keywords = {"claude", "codex", "tokens", "developer"}, .page = MainDestination::aiUsage},
        {.section = PanelSection::ssh, .title = "SSH", .symbol = "terminal",
         .summary = "Saved SSH servers to connect to, and tunnels to start and stop",
         .keywords = {"servers", "tunnels", "remote", "hosts", "port forward", "developer"},
         .page = MainDestination::servers},
    };
}

Shell::Contributions::PanelSection describedPanelSection(Core::PanelSection section)
{
    for (const Shell::Contributions::PanelSection& described : allPanelSections()) {
        if (described.section == section)
            return described;
    }
    return {section};
}

Shell::Contributions describedPanelSections()
{
    Shell::Contributions contributions;
    for (Shell::Contributions::PanelSection section : allPanelSections())
        contributions.add(std::move(section));
    return contributions;
}

} // namespace Tests
