#include "Shell/Hub/PanelSectionDescriptions.h"

#include "Base/Text/PlatformWording.h"

namespace Shell {

namespace {

struct SectionDescription {
    const char* title;
    const char* summary;
    const char* symbol;
    std::optional<MainDestination> page;
};

// In the sections' declaration order.
const SectionDescription sectionDescriptions[] = {
    {"Volume Mixer", "Per-app volume, output routing and the microphone", "slider.horizontal.3", std::nullopt},
    {"Displays", "Brightness for the built-in panel and external monitors", "display", std::nullopt},
    {"System", "CPU, memory, swap, sensors and what is working hardest", "cpu", MainDestination::system},
    {"Network", "Throughput, the connection's details, Speed Test and VPNs", "globe", MainDestination::speedTest},
    {"Disks", "Mounted volumes, throughput, health and reclaiming space", "internaldrive", MainDestination::storage},
    {"Recent Files", "Screenshots and downloads, ready to drag out", "tray.full", std::nullopt},
    {"Battery", "Charge, health, accessories and keeping the computer awake", "battery.100", std::nullopt},
    {"Clipboard", "Clipboard history and what it is allowed to record", "doc.on.clipboard", std::nullopt},
    {"Keyboard", "Locking the keyboard so it can be wiped down", "keyboard", std::nullopt},
    {"Controls", "Every behaviour Tessary has been told to keep doing, as switches", "switch.2", std::nullopt},
    {"Timer", "Countdowns, a stopwatch with laps, and focus sessions", "timer", std::nullopt},
    {"Dev Servers", "What is listening on this computer, and its Homebrew services",
     "chevron.left.forwardslash.chevron.right", MainDestination::environment},
    {"Containers", "Docker containers: ports, memory, start, stop and logs", "shippingbox", std::nullopt},
    {"AI Usage", "Tokens Claude Code and Codex used, and their plan limits", "sparkles", MainDestination::aiUsage},
    {"SSH", "Saved SSH servers to connect to, and tunnels to start and stop", "terminal", MainDestination::servers},
};

static_assert(std::size(sectionDescriptions) == Core::EnumNames<Core::PanelSection>::names.size());

const SectionDescription& described(Core::PanelSection section)
{
    return sectionDescriptions[static_cast<int>(section)];
}

} // namespace

QString PanelSectionDescriptions::title(Core::PanelSection section)
{
    return QString::fromUtf8(described(section).title);
}

QString PanelSectionDescriptions::summary(Core::PanelSection section)
{
    return Base::PlatformWording::text(QString::fromUtf8(described(section).summary));
}

QString PanelSectionDescriptions::symbol(Core::PanelSection section)
{
    return QString::fromLatin1(described(section).symbol);
}

std::optional<MainDestination> PanelSectionDescriptions::page(Core::PanelSection section)
{
    return described(section).page;
}

} // namespace Shell
