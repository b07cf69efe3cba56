#pragma once

#include <memory>
#include <mutex>

namespace Platform {
class Backends;
}

namespace Core {
class Defaults;
}

namespace Core {

class AppIndex;
class FileSearch;
class HotKeyCenter;
class PerformanceChannels;
class ProcessIconCache;
class SensorService;
class InputTapService;
class SharedTick;
class ShortcutRunner;
class ShortcutRegistry;
class SystemMonitor;
class SystemShortcuts;
class SystemStateRecord;
class WallpaperService;

// The services every feature may share, each made on first use over the
// platform's backends and owned here, so none outlives the composition that
// made it.
class CoreServices {
public:
    CoreServices(Platform::Backends& platform, Defaults& defaults);
    ~CoreServices();
    CoreServices(const CoreServices&) = delete;
    CoreServices& operator=(const CoreServices&) = delete;

    // The GUI thread's beat, which every periodic refresh made there subscribes to.
    SharedTick& beat();
    HotKeyCenter& hotKeys();
    ShortcutRegistry& shortcutRegistry();
    SystemShortcuts& systemShortcuts();
    InputTapService& inputTap();
    FileSearch& fileSearch();
    // The one list of the applications the person can start; warmed at launch.
    AppIndex& appIndex();
    WallpaperService& wallpaper();
    // The person's Shortcuts, run and listed through the system's tool.
    ShortcutRunner& shortcutRunner();
    // Nothing where the machine offers no performance reports. Any thread.
    PerformanceChannels* performanceReports();
    // The machine's load, sampled on the beat while something started it.
    SystemMonitor& systemMonitor();
    // The temperatures, fans and power, polled while something started them.
    SensorService& sensors();
    ProcessIconCache& processIcons();

private:
    Platform::Backends& m_platform;
    Defaults& m_defaults;
    // Made at once, so that it lives on the composition's thread.
    const std::unique_ptr<SharedTick> m_beat;
    std::unique_ptr<HotKeyCenter> m_hotKeys;
    std::unique_ptr<ShortcutRegistry> m_shortcutRegistry;
    std::unique_ptr<SystemShortcuts> m_systemShortcuts;
    std::unique_ptr<InputTapService> m_inputTap;
    std::unique_ptr<FileSearch> m_fileSearch;
    std::unique_ptr<AppIndex> m_appIndex;
    std::unique_ptr<SystemStateRecord> m_wallpaperRecord;
    std::unique_ptr<WallpaperService> m_wallpaper;
    std::unique_ptr<ShortcutRunner> m_shortcutRunner;
    std::once_flag m_performanceReportsMade;
    std::unique_ptr<PerformanceChannels> m_performanceReports;
    // After the performance reports, which their readers use to the end.
    std::unique_ptr<SystemMonitor> m_systemMonitor;
    std::unique_ptr<SensorService> m_sensors;
    std::unique_ptr<ProcessIconCache> m_processIcons;
};

} // namespace Core
