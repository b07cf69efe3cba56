#include "Features/Welcome/UI/WelcomeFeature.h"

#include "Base/Log/Log.h"
#include "Core/Permissions/DesktopService.h"
#include "Core/Services/CoreServices.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsKeys.h"
#include "Features/LaunchAtLogin/LaunchAtLoginSetting.h"
#include "Features/Welcome/PresetPaletteRow.h"
#include "Features/Welcome/UI/WelcomeWindowController.h"
#include "Features/Welcome/WelcomePermissions.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/StatusItem.h"
#include "Platform/Permissions/PermissionsBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Onboarding/PresetModel.h"
#include "Shell/Onboarding/SetupPreset.h"
#include "Shell/Palette/PaletteRowsSource.h"
#include "Shell/Palette/PaletteSlot.h"
#include "Shell/Panel/PanelSettingsModel.h"
#include "Shell/ServiceDemand/FeatureLauncher.h"
#include "Shell/Services/StartAtLogin.h"
#include "Shell/Services/WifiNamePermission.h"
#include "Shell/Settings/SettingsPanes.h"
#include "Shell/Settings/ShortcutSetting.h"
#include "UI/FeatureContext.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"
#include "UI/Settings/Permissions/DesktopServiceReadings.h"
#include "UI/Settings/ShortcutRecorders.h"
#include "Shell/Palette/PaletteGroup.h"

namespace Features::Welcome {

WelcomeFeature::WelcomeFeature() = default;

WelcomeFeature::~WelcomeFeature() = default;

void WelcomeFeature::install(UI::FeatureContext& context)
{
    UI::MainPanel& panel = context.panel;
    const Shell::ServiceRef<Shell::StartAtLogin>& startAtLogin = m_startAtLogin.emplace(context.services);
    const Shell::ServiceRef<Shell::WifiNamePermission>& wifi = m_wifi.emplace(context.services);
    Platform::StatusItem& statusItem = context.platform.desktop().statusItem();
    const auto parts = [this, &defaults = context.defaults, &panel, &statusItem, &contributions = context.contributions,
                        &launcher = context.launcher, &registry = context.core.shortcutRegistry(),
                        &permissions = context.platform.permissions().permissionProbe(), &startAtLogin,
                        &wifi, &recorders = context.shortcutRecorders,
                        &queries = context.consentQueries](QObject* owner) {
        // The window's own models, kept as long as the window.
        auto* sections = new Shell::PanelSettingsModel(defaults, panel.model(), panel.sectionStore(),
                                                       [&launcher] { launcher.reconcile(); }, owner);
        m_presets = std::make_unique<Shell::PresetModel>(*sections, contributions);
        if (startAtLogin)
            m_login = std::make_unique<LaunchAtLogin::LaunchAtLoginSetting>(*startAtLogin.get());
        // Each feature tells which permission its stored choices want.
        const auto otherChoices = [&contributions](WelcomePermissions::Choices& choices) {
            for (const Shell::Contributions::PermissionUse& use : contributions.permissionUses())
                if (use.wanted && use.wanted())
                    choices.wantedByOthers.append(use.permission);
        };
        WelcomeView::Parts made{*sections, *m_presets, permissions, m_login.get(), wifi.get()};
        made.otherChoices = otherChoices;
        if (const auto networkManager = Core::DesktopService::withBusName(WelcomePermissions::wifiNameService()))
            made.networkManager = new UI::DesktopServiceReadings(permissions, queries, std::chrono::seconds(2),
                                                                 {*networkManager}, owner);
        made.hasTray = [&item = statusItem] { return item.isAvailable(); };
        // Asked when the window is made, once the shortcuts feature has provided it.
        if (const UI::ShortcutRecorderMaker& recorder = recorders.maker()) {
            // Saved and registered again by the palette, like the settings pane's recorder.
            auto setting = std::make_shared<Shell::ShortcutSetting>(defaults, contributions, registry,
                                                                    Core::SettingsKeys::paletteShortcut,
                                                                    QStringLiteral("commandPaletteShortcut"));
            made.paletteRecorder = [setting, recorder](QWidget* parent, std::function<void()> written) {
                setting->reload();
                return recorder(parent, QStringLiteral("commandPaletteShortcut"), {},
                                [setting] { return setting->value(); },
                                [setting, written](const std::optional<Core::GlobalShortcut>& shortcut) {
                                    setting->set(shortcut);
                                    if (written)
                                        written();
                                });
            };
            made.paletteTaken = [setting] { return setting->isTaken(); };
        }
        return made;
    };
    m_window = std::make_unique<WelcomeWindowController>(context.defaults, parts, [&panel] {
        UI::MainPanelController& controller = panel.controller();
        controller.show(controller.currentAnchor(), false);
    }, context.windowRoom);
    context.contributions.add(Shell::Contributions::Greeting{[this] {
        Base::Log::app().notice("Showing the welcome");
        show();
    }});
    context.contributions.add(Shell::Contributions::HubPlace{QStringLiteral("tool.welcome"), [this] { show(); }});
    m_presetRow = std::make_unique<Shell::PaletteRowsSource>([open = context.openSettings] {
        return Shell::PaletteSource::Rows{PresetPaletteRow::row(
            Shell::SetupPreset::all(), [open] { open(Shell::SettingsPanes::id(Shell::SettingsPane::sections)); })};
    });
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::presets, m_presetRow.get()});
    m_navigationRow = std::make_unique<Shell::PaletteRowsSource>([this] {
        return Shell::PaletteSource::Rows{Shell::ActionFields{
            .id = QStringLiteral("tessary.welcome"),
            .title = QStringLiteral("Show the welcome tour"),
            .symbol = QStringLiteral("hand.wave"),
            .group = QString::fromLatin1(Shell::PaletteGroup::ownProduct),
            .run = [this] { show(); },
            .keywords = {"welcome", "tour", "setup", "onboarding", "getting started"},
        }};
    });
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::navigation, m_navigationRow.get()});
}

void WelcomeFeature::show()
{
    m_window->show();
}

} // namespace Features::Welcome
