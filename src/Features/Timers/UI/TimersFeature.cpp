#include "Features/Timers/UI/TimersFeature.h"

#include "Core/FileSearch/GatheringClock.h"
#include "Core/Automation/ShortcutRunner.h"
#include "Base/Files/ApplicationSupport.h"
#include "Core/Services/CoreServices.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Timers/FocusDoNotDisturb.h"
#include "Features/Timers/TimerCommand.h"
#include "Features/Timers/TimerCommandSource.h"
#include "Features/Timers/TimerCoordinator.h"
#include "Features/Timers/TimerPaletteRows.h"
#include "Features/Timers/TimerPaletteSource.h"
#include "Features/Timers/TimerHomeTile.h"
#include "Features/Timers/TimerService.h"
#include "Features/Timers/TimerStore.h"
#include "Features/Timers/TimersSettings.h"
#include "Features/Timers/UI/FocusTimerSettingsSection.h"
#include "Features/Timers/UI/TimerSection.h"
#include "Platform/Audio/AudioBackends.h"
#include "Platform/Audio/EventSounds.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Palette/PaletteSlot.h"
#include "Shell/ServiceDemand/ServiceDemandInputs.h"
#include "Shell/Services/FocusState.h"
#include "Shell/Services/RunningTimers.h"
#include "Shell/Services/ServiceDirectory.h"
#include "UI/FeatureContext.h"
#include "UI/Overlays/HUD.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>

namespace Features::Timers {

namespace {

// The time of day in the system locale's short form.
QString timersShortTime(double date)
{
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(qint64(date * 1000.0), Qt::LocalTime);
    return QLocale::system().toString(moment.time(), QLocale::ShortFormat);
}

} // namespace

TimersFeature::TimersFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_platform(platform)
    , m_settings(std::make_unique<TimersSettings>(defaults))
    , m_service(std::make_unique<TimerService>(
          TimerStore::atDefaultLocation(Core::GatheringClock::system()),
          [] { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0; }, TimerCalendar(),
          [&settings = *m_settings] { return settings.focusBreaks(); }))
{
}

TimersFeature::~TimersFeature() = default;

void TimersFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    TimerService& service = *m_service;
    context.services.provide<Shell::RunningTimers>(service);
    context.services.provide<Shell::FocusState>(service);
    // "timer 5m" is the timers' in the palette: no automation keyword takes its words.
    contributions.add(Shell::Contributions::ReservedWords{[] {
        const QStringList& words = TimerCommand::words();
        return QSet<QString>(words.cbegin(), words.cend());
    }});
    contributions.add(Shell::Contributions::Settings{QStringLiteral("timer"), TimersSettings::declarations()});
    contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::timer,
        Shell::FeatureLauncher::Control{[&service] { return service.isRunning(); }, [&service] { service.start(); },
                                        [&service] { service.stop(); }, {}},
        [&service](Shell::ServiceDemandInputs& inputs) {
            service.loadIfNeeded();
            inputs.timerHasActivity = service.state().hasActivity();
        },
    });
    m_record = std::make_unique<Core::SystemStateRecord>(
        QDir(Base::ApplicationSupport::directory()).filePath(QStringLiteral("system-state.json")));
    m_doNotDisturb = std::make_unique<FocusDoNotDisturb>(
        m_platform.desktop().doNotDisturb(), *m_record, [&hud = context.hud](const QString& sentence) {
            hud.show(sentence, QStringLiteral("exclamationmark.triangle.fill"), UI::HUD::errorTint);
        });
    m_coordinator = std::make_unique<TimerCoordinator>(
        service, m_platform.desktop().notifier(),
        TimerCoordinator::Outlets{
            .showOverlay = [&hud = context.hud](const QString& text, const QString& symbol) { hud.show(text, symbol, QColor(255, 149, 0)); },
            .playEndingSound = [&platform = m_platform] { platform.audio().eventSounds().play(QStringLiteral("complete")); },
            .reconcile = [&launcher = context.launcher] { launcher.reconcile(); },
            .shortcutNames = [&settings = *m_settings] { return std::pair(settings.focusStartShortcutName(), settings.focusEndShortcutName()); },
            .runShortcut = [&runner = context.core.shortcutRunner()](const QString& name) { runner.run(name); },
            .workTransition = [&dnd = *m_doNotDisturb](FocusTransition transition) { dnd.workChanged(transition); },
            .shortTime = timersShortTime,
        });
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::installTimerAndWaterCoordinators,
                                                   [&coordinator = *m_coordinator, &dnd = *m_doNotDisturb, &service] {
                                                       // A run that ended mid-stretch left it switched on: kept
                                                       // on while that stretch goes on, else put back.
                                                       service.loadIfNeeded();
                                                       const std::optional<FocusSession>& focus = service.state().focus;
                                                       dnd.launched(focus && focus->phase == FocusPhase::work);
                                                       coordinator.install();
                                                   }});
    contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::focusTimer,
        .rawValue = QStringLiteral("Focus Timer"),
        .navigationTitle = {},
        .symbol = QStringLiteral("timer"),
        .tint = Core::Tint::red,
        .group = Shell::SettingsPaneGroup::tools,
        .position = 7,
        .make = [&settings = *m_settings, &runner = context.core.shortcutRunner()]() -> QWidget* {
            return new FocusTimerSettingsSection(settings, [&runner] { return runner.names(); });
        },
        .synonyms = {QStringLiteral("timer"), QStringLiteral("pomodoro"), QStringLiteral("focus session"), QStringLiteral("do not disturb"),
                     QStringLiteral("long break"), QStringLiteral("break"), QStringLiteral("focus")},
        .labels = {QStringLiteral("Long break after"), QStringLiteral("Long break length"), QStringLiteral("Script to run when focus starts"),
                   QStringLiteral("Script to run when focus ends")},
    });
    contributions.add(Shell::Contributions::PanelSection{
        .section = Core::PanelSection::timer,
        .title = QStringLiteral("Timer"),
        .symbol = QStringLiteral("timer"),
        .summary = QStringLiteral("Countdowns, a stopwatch with laps, and focus sessions"),
        .keywords = {"alarm", "countdown", "stopwatch", "pomodoro"},
        .missingTile = QStringLiteral("No timers"),
        .make = [&service, &settings = *m_settings] { return new TimerSection(service, settings); },
        .tile = [&service] { return TimerHomeTile::state(service.state(), service.now()); },
        .watchTile = [&service](QObject* watcher, std::function<void()> changed) {
            QObject::connect(&service, &TimerService::changed, watcher, changed);
        },
    });
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::flushTimers,
                                                     [&service, &dnd = *m_doNotDisturb] {
                                                         dnd.restoreBeforeQuit();
                                                         service.store().flush();
                                                     }});
    addPaletteRows(context);
}

void TimersFeature::addPaletteRows(UI::FeatureContext& context)
{
    m_paletteRows = std::make_unique<TimerPaletteRows>(
        *m_service,
        TimerPaletteRows::Outlets{
            .workMinutes = [&settings = *m_settings] { return settings.focusWorkMinutes(); },
            .breakMinutes = [&settings = *m_settings] { return settings.focusBreaks().breakMinutes; },
            .overlay = [&hud = context.hud](const QString& text, const QString& symbol) {
                hud.show(text, symbol, UI::HUD::primaryTint());
            },
            .shortTime = timersShortTime,
        });
    m_paletteSource = std::make_unique<TimerPaletteSource>(*m_paletteRows);
    m_commandSource = std::make_unique<TimerCommandSource>(*m_paletteRows);
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::launcherTimers, m_paletteSource.get()});
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::typedTimerCommand, m_commandSource.get()});
}

} // namespace Features::Timers
