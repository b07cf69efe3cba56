#include "Core/Services/CoreServices.h"

#include "Base/Files/ApplicationSupport.h"
#include "Core/Applications/AppIndex.h"
#include "Core/Automation/ShortcutRunner.h"
#include "Core/FileSearch/FileSearch.h"
#include "Core/FileSearch/GatheringClock.h"
#include "Core/Readings/Energy/EnergyReader.h"
#include "Core/Readings/Hardware/PerformanceChannels.h"
#include "Core/Readings/Hardware/SensorChipConnection.h"
#include "Core/InputTap/InputTapService.h"
#include "Core/Readings/Processes/ProcessEnergyReader.h"
#include "Core/Readings/Processes/ProcessIconCache.h"
#include "Core/Readings/Sampling/CPUFrequencyReader.h"
#include "Core/Readings/Sampling/SystemMonitor.h"
#include "Core/Readings/Sensors/SensorEngine.h"
#include "Core/Readings/Sensors/SensorService.h"
#include "Core/Beat/SharedTick.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/SystemShortcuts.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Core/Wallpaper/WallpaperService.h"
#include "Platform/Applications/ApplicationsBackends.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Hardware/HardwareBackends.h"
#include "Platform/Hardware/SensorChip.h"
#include "Platform/Input/InputBackends.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Platform/Search/SearchBackends.h"
#include "Platform/Settings/SettingsBackends.h"
#include "Platform/System/SystemBackends.h"

#include <QDir>

namespace Core {

CoreServices::CoreServices(Platform::Backends& platform, Defaults& defaults)
    : m_platform(platform)
    , m_defaults(defaults)
    , m_beat(std::make_unique<SharedTick>())
{
}

// Dropped in reverse: the registry before the centre it registers with.
CoreServices::~CoreServices() = default;

SharedTick& CoreServices::beat()
{
    return *m_beat;
}

HotKeyCenter& CoreServices::hotKeys()
{
    if (!m_hotKeys)
        m_hotKeys = std::make_unique<HotKeyCenter>(m_platform.input().hotKeys());
    return *m_hotKeys;
}

ShortcutRegistry& CoreServices::shortcutRegistry()
{
    if (!m_shortcutRegistry)
        m_shortcutRegistry = std::make_unique<ShortcutRegistry>(hotKeys());
    return *m_shortcutRegistry;
}

SystemShortcuts& CoreServices::systemShortcuts()
{
    if (!m_systemShortcuts)
        m_systemShortcuts = std::make_unique<SystemShortcuts>(m_platform.input().desktopKeyBindings());
    return *m_systemShortcuts;
}

InputTapService& CoreServices::inputTap()
{
    if (!m_inputTap) {
        m_inputTap = std::make_unique<InputTapService>(m_platform.input().inputTapMaker(),
                                                       m_platform.desktop().frontmostApplication(),
                                                       m_platform.permissions().permissionProbe());
    }
    return *m_inputTap;
}

FileSearch& CoreServices::fileSearch()
{
    if (!m_fileSearch) {
        m_fileSearch = std::make_unique<FileSearch>(m_platform.search().metadataSearch(), GatheringClock::system(),
                                                    QDir::homePath());
    }
    return *m_fileSearch;
}

AppIndex& CoreServices::appIndex()
{
    if (!m_appIndex)
        m_appIndex = std::make_unique<AppIndex>(m_platform.applications().catalogue());
    return *m_appIndex;
}

WallpaperService& CoreServices::wallpaper()
{
    if (!m_wallpaper) {
        m_wallpaperRecord = std::make_unique<SystemStateRecord>(
            QDir(Base::ApplicationSupport::directory()).filePath(QStringLiteral("system-state.json")));
        m_wallpaper = std::make_unique<WallpaperService>(
            [&desktop = m_platform.desktop()]() -> Platform::WallpaperBackend& { return desktop.wallpaper(); },
            m_defaults.rules(), *m_wallpaperRecord);
    }
    return *m_wallpaper;
}

ShortcutRunner& CoreServices::shortcutRunner()
{
    if (!m_shortcutRunner)
        m_shortcutRunner = std::make_unique<ShortcutRunner>();
    return *m_shortcutRunner;
}

PerformanceChannels* CoreServices::performanceReports()
{
    std::call_once(m_performanceReportsMade,
                   [this] { m_performanceReports = PerformanceChannels::create(m_platform.hardware().performanceReports()); });
    return m_performanceReports.get();
}

// The performance reports, the frequency tables and the controller are first
// asked for at the first sample or poll, the sensors' on their queue.
SystemMonitor& CoreServices::systemMonitor()
{
    if (!m_systemMonitor) {
        Platform::HardwareBackends& hardware = m_platform.hardware();
        m_systemMonitor = std::make_unique<SystemMonitor>(
            beat(), hardware.systemStatistics(),
            [this, &hardware] { return CPUFrequencyReader::create(performanceReports(), hardware.cpuFrequencyTables()); },
            std::make_unique<ProcessEnergyReader>(hardware.applicationProcesses()));
    }
    return *m_systemMonitor;
}

SensorService& CoreServices::sensors()
{
    if (!m_sensors) {
        Platform::HardwareBackends& hardware = m_platform.hardware();
        m_sensors = std::make_unique<SensorService>(
            beat(), std::make_shared<SensorEngine>([&hardware] { return SensorChipConnection::open(hardware.sensorChip()); },
                                                   [this] { return EnergyReader::create(performanceReports()); },
                                                   [&hardware] { return hardware.sensorChip().isPresent(); }));
    }
    return *m_sensors;
}

ProcessIconCache& CoreServices::processIcons()
{
    if (!m_processIcons)
        m_processIcons = std::make_unique<ProcessIconCache>(m_platform.hardware().processIdentities());
    return *m_processIcons;
}

} // namespace Core
