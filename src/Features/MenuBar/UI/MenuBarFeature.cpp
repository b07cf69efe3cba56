#include "Features/MenuBar/UI/MenuBarFeature.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/MenuBar/MenuBarModulesModel.h"
#include "Features/MenuBar/MenuBarService.h"
#include "Features/MenuBar/MenuBarSettings.h"
#include "Features/MenuBar/MenuBarSnapshot.h"
#include "Features/MenuBar/MenuBarSnapshotSources.h"
#include "Features/MenuBar/UI/MenuBarModulesSection.h"
#include "Features/MenuBar/UI/StatusItemClickSection.h"
#include "Features/MenuBarSections/MenuBarSectionsService.h"
#include "UI/Settings/SettingsGroup.h"
#include "Features/MenuBar/UI/MenuBarTitlePresenter.h"
#include "Shell/Contributions.h"
#include "Shell/ServiceDemand/FeatureLauncher.h"
#include "Shell/Services/InputSourceState.h"
#include "Shell/Services/ServiceDirectory.h"
#include "UI/FeatureContext.h"

namespace Features::MenuBar {

MenuBarFeature::MenuBarFeature(Core::Defaults& defaults, Core::SharedTick& tick, Sources sources)
    : m_defaults(defaults)
    , m_accessories(sources.bluetooth)
    // The locale is the process's from its start: asked once rather than at
    // every rebuild of the readouts.
    , m_service(std::make_unique<MenuBarService>(tick, defaults.rules().read(MenuBarSettings::modules),
                                                 MenuBarSettings::options(defaults.rules()),
                                                 [unit = MenuBarService::localeTemperatureUnit()] { return unit; }))
{
    m_service->addSnapshotSource(MenuBarSnapshotSources::system(sources.system));
    m_service->addSnapshotSource(MenuBarSnapshotSources::battery(sources.battery));
    m_service->addSnapshotSource(MenuBarSnapshotSources::network(sources.network));
    m_service->addSnapshotSource(MenuBarSnapshotSources::sensors(sources.sensors));
    m_service->addSnapshotSource(MenuBarSnapshotSources::peripherals(sources.bluetooth));
    m_service->addSnapshotSource(MenuBarSnapshotSources::startupDisk(sources.disks));
    m_service->addSnapshotSource(MenuBarSnapshotSources::usb(sources.usb));
}

MenuBarFeature::~MenuBarFeature() = default;

void MenuBarFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    contributions.add(Shell::Contributions::Settings{QStringLiteral("menuBar"), MenuBarSettings::declarations()});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::startReadoutTimer,
                                                   [&service = *m_service] { service.start(1); }});
    // The chosen readouts need the monitors they read.
    contributions.add(Shell::Contributions::DemandInput{[&rules = m_defaults.rules()](Shell::ServiceDemandInputs& inputs) {
        for (Core::MenuBarModule module : rules.read(MenuBarSettings::modules))
            inputs.menuBarModules.insert(module);
    }});
    // The readout shows the selected input source's label while Input reads it.
    m_service->addSnapshotSource([inputs = Shell::ServiceRef<Shell::InputSourceState>(context.services)](
                                     MenuBarSnapshot& snapshot) {
        if (const std::optional<Shell::InputSourceState::Reading> reading = inputs ? inputs->reading() : std::nullopt;
            reading && reading->abbreviation)
            snapshot.inputSource = MenuBarSnapshot::InputSource{*reading->abbreviation, reading->name.value_or(QString())};
    });
    addStatusItemReadouts(context);
    addSettingsPane(context);
}

void MenuBarFeature::addStatusItemReadouts(UI::FeatureContext& context)
{
    context.contributions.add(Shell::Contributions::StatusItemReadouts{
        [&service = *m_service, &rules = m_defaults.rules()](Shell::StatusItemTitle& title) {
            MenuBarTitlePresenter::attach(service, title, [&rules] { return rules.read(MenuBarSettings::showsGraphs); });
        },
        [&service = *m_service] { return MenuBarTitlePresenter::freshLines(service); },
    });
}

// The pane whose first section chooses the readouts; each window has its own
// model, living with the pane.
void MenuBarFeature::addSettingsPane(UI::FeatureContext& context)
{
    const auto make = [this, &launcher = context.launcher]() -> QWidget* {
        auto* model = new MenuBarModulesModel(m_defaults, *m_service, [&launcher] { launcher.reconcile(); });
        auto* section = new MenuBarModulesSection(*model, m_accessories);
        model->setParent(section);
        return section;
    };
    context.contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::menuBar,
        // Stored ids name it with a small "b".
        .rawValue = QStringLiteral("Menu bar"),
        .navigationTitle = QStringLiteral("Tray"),
        .symbol = QStringLiteral("menubar.rectangle"),
        .tint = Core::Tint::cyan,
        .group = Shell::SettingsPaneGroup::tessary,
        .position = 5,
        .make = make,
        .synonyms = {QStringLiteral("menu bar figures"), QStringLiteral("graph"), QStringLiteral("beside the icon"),
         QStringLiteral("click"), QStringLiteral("status item"), QStringLiteral("cpu"), QStringLiteral("memory"),
         QStringLiteral("gpu"), QStringLiteral("temperature"), QStringLiteral("battery time"),
         QStringLiteral("time remaining"), QStringLiteral("accessory battery"), QStringLiteral("mouse battery"),
         QStringLiteral("disk space"), QStringLiteral("disk activity"), QStringLiteral("usb"), QStringLiteral("power"),
         QStringLiteral("watts"), QStringLiteral("network"), QStringLiteral("reorder"), QStringLiteral("width"),
         QStringLiteral("input source"), QStringLiteral("keyboard language"), QStringLiteral("layout"),
         QStringLiteral("language badge"), QStringLiteral("hidden icons"), QStringLiteral("shortcut")},
        .labels = {QStringLiteral("Draw a small history graph too"), QStringLiteral("Hide icons behind a divider"),
         QStringLiteral("Add an always hidden section"), QStringLiteral("Hide them again after"),
         QStringLiteral("Show or hide them"), QStringLiteral("Clicking the icon opens"),
         QStringLiteral("Show beside the icon"), QStringLiteral("Hidden icons"), QStringLiteral("Click"),
         QStringLiteral("Show a badge when the input source changes"), QStringLiteral("Input source"),
         QStringLiteral("Show as"), QStringLiteral("Which accessory")},
    });
    // The tray arranges other programs' icons itself: the section says so in
    // place of its rows.
    context.contributions.add(Shell::Contributions::SettingsSection{
        .pane = Shell::SettingsPane::menuBar,
        .position = 10,
        .labels = {QStringLiteral("Hidden icons")},
        .make = []() -> QWidget* {
            auto* section = new UI::SettingsGroup(QStringLiteral("Hidden icons"));
            section->setFooter(MenuBarSections::MenuBarSectionsService::unavailableReason());
            return section;
        },
    });
    context.contributions.add(Shell::Contributions::SettingsSection{
        .pane = Shell::SettingsPane::menuBar,
        .position = 30,
        .labels = {QStringLiteral("Click"), QStringLiteral("Clicking the icon opens")},
        .make = [&defaults = m_defaults]() -> QWidget* { return new StatusItemClickSection(defaults); },
    });
}

} // namespace Features::MenuBar
