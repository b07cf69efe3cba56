#include "Core/Services/CoreServices.h"

#include "Core/Automation/ShortcutRunner.h"
#include "Core/FileSearch/FileSearch.h"
#include "Core/FileSearch/GatheringClock.h"
#include "Core/Hardware/IOReportBridge.h"
#include "Core/InputTap/InputTapService.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Core/Shortcuts/SystemShortcuts.h"
#include "Core/Wallpaper/WallpaperService.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Hardware/HardwareBackends.h"
#include "Platform/Input/InputBackends.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Platform/Search/SearchBackends.h"
#include "Platform/Settings/SettingsBackends.h"
#include "Platform/System/SystemBackends.h"

#include <QDir>

namespace Core {

CoreServices::CoreServices(Platform::Backends& platform)
    : m_platform(platform)
{
}

// The registry goes before the centre it registers with, the input tap
// before the backends' threads it drives.
CoreServices::~CoreServices() = default;

HotKeyCenter& CoreServices::hotKeys()
{
    return HotKeyCenter::shared();
}

ShortcutRegistry& CoreServices::shortcutRegistry()
{
    return ShortcutRegistry::shared();
}

SystemShortcuts& CoreServices::systemShortcuts()
{
    return SystemShortcuts::shared();
}

InputTapService& CoreServices::inputTap()
{
    return InputTapService::shared();
}

FileSearch& CoreServices::fileSearch()
{
    return FileSearch::shared();
}

WallpaperService& CoreServices::wallpaper()
{
    return WallpaperService::shared();
}

ShortcutRunner& CoreServices::shortcutRunner()
{
    if (!m_shortcutRunner)
        m_shortcutRunner = std::make_unique<ShortcutRunner>(m_platform.system().systemCommands());
    return *m_shortcutRunner;
}

IOReportBridge* CoreServices::performanceReports()
{
    return IOReportBridge::shared();
}

} // namespace Core
