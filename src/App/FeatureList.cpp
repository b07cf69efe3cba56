#include "App/FeatureList.h"

#include "App/FeatureModules.h"
#include "App/Relauncher.h"
#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Features/AIUsage/UI/AIUsageFeature.h"
#include "Features/Alerts/UI/AlertsFeature.h"
#include "Features/AppUpdates/UI/AppUpdatesFeature.h"
#include "Features/Automation/UI/AutomationFeature.h"
#include "Features/Battery/UI/BatteryFeature.h"
#include "Features/Bluetooth/BluetoothFeature.h"
#include "Features/Camera/UI/CameraFeature.h"
#include "Features/Clipboard/UI/ClipboardFeature.h"
#include "Features/ColorPicker/UI/ColorPickerFeature.h"
#include "Features/Compress/Photo/PhotoTypesHelper.h"
#include "Features/Compress/UI/CompressFeature.h"
#include "Features/DiskImages/UI/DiskImagesFeature.h"
#include "Features/Disks/UI/DisksFeature.h"
#include "Features/Displays/UI/DisplaysFeature.h"
#include "Features/Docker/UI/DockerFeature.h"
#include "Features/Environment/UI/EnvironmentFeature.h"
#include "Features/Homebrew/UI/HomebrewFeature.h"
#include "Features/Hub/UI/HubFeature.h"
#include "Features/Input/UI/InputFeature.h"
#include "Features/KeepAwake/UI/KeepAwakeFeature.h"
#include "Features/LaunchAtLogin/LaunchAtLoginFeature.h"
#include "Features/Media/UI/MediaFeature.h"
#include "Features/MenuBar/UI/MenuBarFeature.h"
#include "Features/MenuBarSections/MenuBarSectionsFeature.h"
#include "Features/Network/NetworkServices.h"
#include "Features/Network/UI/NetworkFeature.h"
#include "Features/NetworkInspector/UI/NetworkInspectorFeature.h"
#include "Features/NotchHub/UI/NotchHubFeature.h"
#include "Features/Notifications/UI/NotificationsFeature.h"
#include "Features/PDF/PDFHelper.h"
#include "Features/PDF/UI/PDFFeature.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Features/Ports/PortsFeature.h"
#include "Features/Presentation/UI/PresentationFeature.h"
#include "Features/ProblemReport/UI/ProblemReportFeature.h"
#include "Features/Processes/UI/ProcessesFeature.h"
#include "Features/QRCode/UI/QRCodeFeature.h"
#include "Features/QuickActions/UI/QuickActionsFeature.h"
#include "Features/RadialMenu/UI/RadialMenuFeature.h"
#include "Features/RecentFiles/UI/RecentFilesFeature.h"
#include "Features/Scratchpad/UI/ScratchpadFeature.h"
#include "Features/ScreenText/UI/ScreenTextFeature.h"
#include "Features/Scripts/UI/ScriptsFeature.h"
#include "Features/Servers/UI/ServersFeature.h"
#include "Features/SettingsTransfer/UI/SettingsTransferFeature.h"
#include "Features/Shelf/UI/ShelfFeature.h"
#include "Features/Shortcuts/UI/ShortcutsFeature.h"
#include "Features/Snippets/UI/SnippetsFeature.h"
#include "Features/Sound/UI/SoundFeature.h"
#include "Features/Storage/UI/StorageFeature.h"
#include "Features/SystemMonitor/UI/SystemMonitorFeature.h"
#include "Features/Timers/UI/TimersFeature.h"
#include "Features/Trash/UI/TrashFeature.h"
#include "Features/USB/UI/USBFeature.h"
#include "Features/Uninstaller/UI/UninstallerFeature.h"
#include "Features/Wallpaper/UI/WallpaperFeature.h"
#include "Features/WaterReminder/UI/WaterReminderFeature.h"
#include "Features/Welcome/UI/WelcomeFeature.h"
#include "Features/WhatsNew/UI/WhatsNewFeature.h"
#include "Features/WindowSwitcher/UI/WindowSwitcherFeature.h"
#include "Features/Windows/UI/WindowsFeature.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/System/SystemBackends.h"
#include "UI/FeatureContext.h"

namespace App {

// One line per feature, in the order they need each other.
void makeFeatures(FeatureModules& modules)
{
    Platform::Backends& platform = modules.context().platform;
    Core::Defaults& defaults = modules.context().defaults;
    Core::CoreServices& core = modules.context().core;
    modules.add<Features::Trash::TrashFeature>(platform);
    modules.add<Features::WhatsNew::WhatsNewFeature>();
    modules.add<Features::NetworkInspector::NetworkInspectorFeature>(platform, defaults.rules());
    modules.add<Features::Clipboard::ClipboardFeature>(platform, defaults);
    modules.add<Features::Snippets::SnippetsFeature>(platform, defaults);
    modules.add<Features::Scratchpad::ScratchpadFeature>(defaults);
    modules.add<Features::Shelf::ShelfFeature>(platform, defaults);
    modules.add<Features::ColorPicker::ColorPickerFeature>(platform);
    modules.add<Features::Camera::CameraFeature>(platform, defaults);
    modules.add<Features::Palette::PaletteFeature>(platform, defaults, core);
    modules.add<Features::Shortcuts::ShortcutsFeature>(platform, defaults, core);
    modules.add<Features::Hub::HubFeature>(platform, defaults);
    modules.add<Features::RadialMenu::RadialMenuFeature>(platform, defaults);
    auto& storage = modules.add<Features::Storage::StorageFeature>(platform);
    modules.add<Features::Compress::CompressFeature>(platform, [&storage]() -> auto& { return storage.activityLog(); },
                                                     Features::Compress::PhotoTypesHelper::besideProgram());
    auto& uninstaller = modules.add<Features::Uninstaller::UninstallerFeature>(
        platform, [&storage]() -> auto& { return storage.stage(); }, [&storage]() -> auto& { return storage.activityLog(); });
    modules.add<Features::DiskImages::DiskImagesFeature>(platform);
    auto& disks =
        modules.add<Features::Disks::DisksFeature>(platform, core.beat(), [&storage] { return storage.storageIfMade(); });
    auto& displays = modules.add<Features::Displays::DisplaysFeature>(platform, core.beat(), defaults);
    modules.add<Features::QuickActions::QuickActionsFeature>(platform, disks.service(), displays.keyboardBacklight());
    auto& bluetooth = modules.add<Features::Bluetooth::BluetoothFeature>(platform, core.beat());
    auto& battery = modules.add<Features::Battery::BatteryFeature>(platform, core.beat(), bluetooth.service());
    auto& usb = modules.add<Features::USB::USBFeature>(platform);
    modules.add<Features::KeepAwake::KeepAwakeFeature>(platform, defaults);
    modules.add<Features::Presentation::PresentationFeature>(platform, defaults);
    modules.add<Features::Media::MediaFeature>(platform);
    auto& network = modules.add<Features::Network::NetworkFeature>(platform, core.beat(), defaults);
    modules.add<Features::SystemMonitor::SystemMonitorFeature>(platform, core, battery.service(), network.services().monitor());
    modules.add<Features::MenuBar::MenuBarFeature>(
        defaults, core.beat(), Features::MenuBar::MenuBarFeature::Sources{
                      battery.service(), bluetooth.service(), usb.service(), core.systemMonitor(), disks.service(),
                      network.services().monitor(), core.sensors()});
    modules.add<Features::Alerts::AlertsFeature>(
        platform, core.beat(), defaults,
        Features::Alerts::AlertsFeature::Sources{bluetooth.service(), core.systemMonitor(), core.sensors(),
                                                 network.services().vpn(), [&storage] { return storage.storageIfMade(); }});
    modules.add<Features::MenuBarSections::MenuBarSectionsFeature>();
    modules.add<Features::LaunchAtLogin::LaunchAtLoginFeature>(platform.system().applicationLocationFacts());
    modules.add<Features::ProblemReport::ProblemReportFeature>();
    modules.add<Features::SettingsTransfer::SettingsTransferFeature>([] { App::Relauncher::relaunch(); });
    modules.add<Features::RecentFiles::RecentFilesFeature>(platform, defaults);
    auto& ports = modules.add<Features::Ports::PortsFeature>(platform);
    modules.add<Features::Processes::ProcessesFeature>(
        platform, core.systemMonitor(), [&core]() -> auto& { return core.processIcons(); });
    auto& servers = modules.add<Features::Servers::ServersFeature>(platform, defaults, ports.reader(), ports.typedCache());
    // Each PDF job runs in the PDF helper beside the program.
    modules.add<Features::PDF::PDFFeature>(platform.desktop().fileManager(), Features::PDF::PDFHelper::besideProgram());
    modules.add<Features::QRCode::QRCodeFeature>(platform);
    modules.add<Features::Environment::EnvironmentFeature>(platform, ports.reader(), ports.service());
    modules.add<Features::Docker::DockerFeature>();
    modules.add<Features::AIUsage::AIUsageFeature>();
    modules.add<Features::Homebrew::HomebrewFeature>(platform);
    modules.add<Features::AppUpdates::AppUpdatesFeature>(platform, uninstaller.updatesTab());
    modules.add<Features::Scripts::ScriptsFeature>(platform, servers.tunnels());
    modules.add<Features::Notifications::NotificationsFeature>(platform);
    modules.add<Features::Wallpaper::WallpaperFeature>(core, defaults);
    modules.add<Features::ScreenText::ScreenTextFeature>(platform, defaults);
    modules.add<Features::WindowSwitcher::WindowSwitcherFeature>(platform, defaults);
    modules.add<Features::Sound::SoundFeature>(platform, core.beat(), defaults);
    modules.add<Features::Timers::TimersFeature>(platform, defaults);
    modules.add<Features::Windows::WindowsFeature>(platform, defaults);
    modules.add<Features::Input::InputFeature>(platform, core, defaults);
    modules.add<Features::NotchHub::NotchHubFeature>(platform, defaults);
    modules.add<Features::WaterReminder::WaterReminderFeature>(platform, defaults);
    modules.add<Features::Automation::AutomationFeature>(platform, defaults);
    modules.add<Features::Welcome::WelcomeFeature>();
}

} // namespace App
