#include "Features/WaterReminder/UI/WaterReminderFeature.h"

#include "Base/Threads/SerialQueue.h"
#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/WaterReminder/UI/WaterReminderPresenter.h"
#include "Features/WaterReminder/UI/WaterReminderSettingsSection.h"
#include "Features/WaterReminder/WaterMotionPreference.h"
#include "Features/WaterReminder/WaterPaletteRow.h"
#include "Features/WaterReminder/WaterReminderCoordinator.h"
#include "Features/WaterReminder/WaterReminderScheduler.h"
#include "Features/WaterReminder/WaterReminderSettings.h"
#include "Platform/Audio/AudioBackends.h"
#include "Platform/Audio/SoundServer.h"
#include "Platform/Backends.h"
#include "Platform/Camera/CameraActivity.h"
#include "Platform/Camera/CameraBackends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Session/SessionPresence.h"
#include "Platform/Input/InputBackends.h"
#include "Platform/System/SystemBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlSwitches.h"
#include "Shell/Palette/PaletteRowsSource.h"
#include "Shell/Palette/PaletteSlot.h"
#include "Shell/ServiceDemand/ServiceDemandInputs.h"
#include "Shell/Services/FocusState.h"
#include "Shell/Services/KeyboardCleaningState.h"
#include "Shell/Services/PresentationState.h"
#include "UI/FeatureContext.h"
#include "UI/Kit/RoundedWindowShape.h"
#include "UI/Overlays/HUD.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QStandardPaths>

namespace Features::WaterReminder {

WaterReminderFeature::WaterReminderFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_platform(platform)
    , m_defaults(defaults)
    , m_scheduler(std::make_unique<WaterReminderScheduler>(
          [] { return double(QDateTime::currentMSecsSinceEpoch()) / 1000.0; }, WaterCalendar(),
          [&rules = defaults.rules()] { return WaterReminderSettings::storedPlan(rules); },
          platform.desktop().sleepWatcher(), platform.system().clockChanges()))
    , m_readings(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.water.readings")))
{
}

WaterReminderFeature::~WaterReminderFeature()
{
    m_readings.reset();
    m_scheduler->stop();
    m_presenter.reset();
}

void WaterReminderFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    Core::SettingsRules& rules = m_defaults.rules();
    WaterReminderScheduler& scheduler = *m_scheduler;
    Platform::Backends& platform = m_platform;

    m_presenter = std::make_unique<WaterReminderPresenter>(WaterReminderPresenter::Environment{
        .windows = platform.desktop().ownWindows(),
        .reducesMotion = [&settings = platform.desktop().settings()] {
            return WaterMotionPreference::read(settings, QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
        },
        .visibleFrame = {},
        .announce = [&hud = context.hud](const QString& text) { hud.announce(text); },
        .seeThrough = [] { return UI::RoundedWindowShape::desktopShowsThrough(); },
    });
    WaterReminderPresenter& presenter = *m_presenter;
    presenter.onOpenSettings = [open = context.openSettings] { open(QStringLiteral("waterReminder")); };

    const QPointer<QObject> answers(&scheduler);
    const Shell::ServiceRef<Shell::PresentationState>& presentation = m_presentation.emplace(context.services);
    const Shell::ServiceRef<Shell::KeyboardCleaningState>& cleaning = m_cleaning.emplace(context.services);
    const Shell::ServiceRef<Shell::FocusState>& focus = m_focus.emplace(context.services);
    WaterReadingsGathering::Sources sources{
        .presenting = [&presentation] { return presentation && presentation->isPresenting(); },
        .keyboardCleaning = [&cleaning] { return cleaning && cleaning->isCleaning(); },
        .camera = [&camera = platform.camera().cameraActivity()](auto answer) { camera.anyCameraRunning(std::move(answer)); },
        .microphone = [&queue = *m_readings, &server = platform.audio().soundServer(), answers](auto answer) {
            queue.async([&server, answers, answer = std::move(answer)] {
                const std::optional<Platform::SoundSnapshot> snapshot = server.read();
                std::optional<bool> running;
                if (snapshot)
                    if (const Platform::SoundDevice* input = snapshot->defaultInput())
                        running = input->isRunning;
                QMetaObject::invokeMethod(answers.data(), [answer, running] { answer(running); }, Qt::QueuedConnection);
            });
        },
        .idleSeconds = [&presence = platform.desktop().sessionPresence()] { return presence.idleSeconds(); },
        .locked = [&presence = platform.desktop().sessionPresence()](auto answer) { presence.screenLocked(std::move(answer)); },
        .displayAsleep = [&presence = platform.desktop().sessionPresence()] { return presence.displayAsleep(); },
        .focusWork = [&focus] { return focus && focus->isFocusWorking(); },
        .alreadyShowing = [&presenter] { return presenter.isShowing(); },
        .fullScreen = [&platform] {
            return WaterReminderCoordinator::frontAppFillsScreen(platform.desktop().frontmostApplication(),
                                                                 platform.desktop().windowSystem(),
                                                                 platform.input().pointerReader(),
                                                                 QCoreApplication::applicationPid());
        },
    };
    m_coordinator = std::make_unique<WaterReminderCoordinator>(
        scheduler, std::move(sources),
        WaterReminderCoordinator::Outlets{
            .reconcile = [&launcher = context.launcher] { launcher.reconcile(); },
            .waitsForBreak = [&rules] { return rules.read(WaterReminderSettings::waitsForBreak); },
            .present = [&presenter] { presenter.play(false); },
            .setSnooze = [&presenter](std::function<void(int)> snooze) { presenter.onSnooze = std::move(snooze); },
        });
    WaterReminderCoordinator& coordinator = *m_coordinator;

    contributions.add(Shell::Contributions::Settings{QStringLiteral("water"), WaterReminderSettings::declarations()});
    contributions.add(Shell::Contributions::Service{
        Shell::BackgroundService::waterReminder,
        Shell::FeatureLauncher::Control{
            [&scheduler] { return scheduler.isRunning(); },
            [&scheduler, &coordinator] {
                coordinator.install();
                scheduler.start();
            },
            [&scheduler, &presenter] {
                scheduler.stop();
                presenter.dismiss();
            },
            {}},
        [&rules](Shell::ServiceDemandInputs& inputs) { inputs.waterReminderEnabled = rules.read(WaterReminderSettings::enabled); },
    });
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::installTimerAndWaterCoordinators,
                                                   [&coordinator] { coordinator.install(); }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopAutomationAndOverlays, [&scheduler, &presenter] {
                                                         scheduler.stop();
                                                         presenter.dismiss();
                                                     }});
    contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::waterReminder,
        .rawValue = QStringLiteral("Water Reminder"),
        .navigationTitle = {},
        .symbol = QStringLiteral("drop.fill"),
        .tint = Core::Tint::cyan,
        .group = Shell::SettingsPaneGroup::tools,
        .position = 8,
        .make = [&rules, &scheduler, &presenter]() -> QWidget* {
            return new WaterReminderSettingsSection(rules, {
                .enabledChanged = [&scheduler] {
                    if (scheduler.onEnabledChanged)
                        scheduler.onEnabledChanged();
                },
                .planChanged = [&scheduler] { scheduler.planChanged(); },
                .showNow = [&presenter] { presenter.play(true); },
            });
        },
        .synonyms = {QStringLiteral("water"), QStringLiteral("drink"), QStringLiteral("hydrate"), QStringLiteral("hydration"),
                     QStringLiteral("reminder"), QStringLiteral("glass"), QStringLiteral("droplet")},
        .labels = QStringList{QStringLiteral("Water reminder")} + WaterReminderSettingsSection::labels(),
    });
    contributions.add(Shell::Contributions::Control{QStringLiteral("system"), 9, [&rules, &scheduler] {
        return QList<Shell::Control>{Shell::ControlSwitches::settings(
            {QStringLiteral("waterReminder"), QStringLiteral("Water reminder"),
             QStringLiteral("A small figure walks across the bottom of the screen now and then and drinks a glass of water."),
             QStringLiteral("drop"), true},
            {rules, WaterReminderSettings::enabled, [&scheduler](bool) {
                 if (scheduler.onEnabledChanged)
                     scheduler.onEnabledChanged();
             }})};
    }});
    m_paletteRow = std::make_unique<Shell::PaletteRowsSource>([&coordinator = *m_coordinator, &presenter = *m_presenter] {
        return Shell::PaletteSource::Rows{WaterPaletteRow::row([&coordinator] { coordinator.install(); },
                                                               [&presenter] { presenter.play(true); })};
    });
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::waterReminder, m_paletteRow.get()});
}

} // namespace Features::WaterReminder
