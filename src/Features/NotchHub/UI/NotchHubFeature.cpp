#include "Features/NotchHub/UI/NotchHubFeature.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Windows/FullScreenJudge.h"
#include "Features/NotchHub/NotchHubPaletteSource.h"
#include "Features/NotchHub/NotchHubPicks.h"
#include "Features/NotchHub/NotchHubSettings.h"
#include "Features/NotchHub/NotchHubSettingsText.h"
#include "Features/NotchHub/UI/NotchHubContent.h"
#include "Features/NotchHub/UI/NotchHubController.h"
#include "Features/NotchHub/UI/NotchHubSettingsSection.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"
#include "Platform/Desktop/Windows/PillStacking.h"
#include "Platform/Desktop/Windows/WindowSystem.h"
#include "Platform/Displays/DisplayOutputs.h"
#include "Platform/Displays/DisplaysBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Shell/Controls/ControlSwitches.h"
#include "Shell/Services/InputSourceState.h"
#include "Shell/Services/KeepAwakeControl.h"
#include "Shell/Services/RunningTimers.h"
#include "Shell/Services/ShelfAccess.h"
#include "Shell/Settings/SettingsPanes.h"
#include "UI/FeatureContext.h"
#include "UI/Kit/RoundedWindowShape.h"
#include "UI/Overlays/HUD.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <limits>

namespace Features::NotchHub {

namespace {

QRectF notchFeaturePrimaryGeometry()
{
    QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? QRectF(primary->geometry()) : QRectF();
}

double notchFeaturePrimaryBottom()
{
    const QRectF primary = notchFeaturePrimaryGeometry();
    return primary.y() + primary.height();
}

QList<NotchScreen> notchFeatureScreens(Platform::DisplayOutputs& outputs)
{
    QList<QScreen*> screens = QGuiApplication::screens();
    if (QScreen* primary = QGuiApplication::primaryScreen(); primary && screens.removeOne(primary))
        screens.prepend(primary);
    if (screens.isEmpty())
        return {};
    const QList<Platform::DisplayOutput> active = outputs.isAvailable() ? outputs.active() : QList<Platform::DisplayOutput>();
    const double bottom = notchFeaturePrimaryBottom();
    QList<NotchScreen> result;
    for (QScreen* screen : screens)
        result.append(NotchScreen::fromScreen(screen->name(), screen->geometry(), screen->availableGeometry(), bottom, active,
                                              screen->devicePixelRatio()));
    return result;
}

} // namespace

NotchHubFeature::NotchHubFeature(Platform::Backends& platform, Core::Defaults& defaults)
    : m_platform(platform)
    , m_defaults(defaults)
{
}

NotchHubFeature::~NotchHubFeature()
{
    m_controller.reset();
}

QWidget* NotchHubFeature::makeContent(NotchHubModel& model)
{
    const OtherFeatures& others = *m_others;
    using InputFace = std::optional<std::pair<std::optional<QString>, std::optional<QString>>>;
    return new NotchHubContent(model, NotchHubContent::Sources{
        .keepAwakeActive = [&others] { return others.keepAwake && others.keepAwake->isActive(); },
        .keepAwakeSeconds = [&others] {
            return others.keepAwake ? others.keepAwake->secondsRemaining() : std::optional<int>();
        },
        .toggleKeepAwake = [&others] {
            if (others.keepAwake)
                others.keepAwake->toggle();
        },
        .shelfCount = [&others] { return others.shelf ? others.shelf->count() : 0; },
        .input = [&others]() -> InputFace {
            const std::optional<Shell::InputSourceState::Reading> reading =
                others.inputSource ? others.inputSource->reading() : std::nullopt;
            if (!reading)
                return std::nullopt;
            return std::pair(reading->abbreviation, reading->name);
        },
        .timerRows = [&others] {
            return others.timers ? others.timers->lines(NotchHubContent::mostTimerRows) : QList<Shell::RunningTimers::Line>();
        },
        .watch = [&others](QObject* context, std::function<void()> changed) {
            if (others.timers)
                others.timers->watch(context, changed);
            if (others.keepAwake)
                others.keepAwake->watch(context, changed);
            if (others.shelf)
                others.shelf->watch(context, changed);
            if (others.inputSource)
                others.inputSource->watch(context, changed);
        },
    });
}

void NotchHubFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    Core::SettingsRules& rules = m_defaults.rules();
    Platform::Backends& platform = m_platform;
    const OtherFeatures& others = m_others.emplace(OtherFeatures{
        Shell::ServiceRef<Shell::RunningTimers>(context.services), Shell::ServiceRef<Shell::KeepAwakeControl>(context.services),
        Shell::ServiceRef<Shell::ShelfAccess>(context.services), Shell::ServiceRef<Shell::InputSourceState>(context.services)});
    m_controller = std::make_unique<NotchHubController>(NotchHubController::Environment{
        .rules = rules,
        .stacking = platform.desktop().pillStacking(),
        .windows = platform.desktop().ownWindows(),
        .hud = context.hud,
        .screens = [&outputs = platform.displays().outputs()] { return notchFeatureScreens(outputs); },
        .primaryBottom = &notchFeaturePrimaryBottom,
        .frontCovers = [&platform](const QRectF& screen) -> std::optional<bool> {
            const std::optional<qint64> pid = platform.desktop().frontmostApplication().processId();
            if (!pid || *pid == QCoreApplication::applicationPid() || *pid <= 0
                || *pid > std::numeric_limits<qint32>::max())
                return std::nullopt;
            Platform::WindowSystem& windows = platform.desktop().windowSystem();
            return Core::FullScreenJudge::coversScreen(Core::FullScreenJudge::onScreenWindows(windows), qint32(*pid), screen);
        },
        .controls = [&contributions](const QStringList& ids) {
            return NotchHubPicks::chosen(ids, Shell::ControlCatalogue(contributions).groups(false));
        },
        .expandedContent = [this](NotchHubModel& model) { return makeContent(model); },
        .shelfAccepts = [&others](const QMimeData& drop) { return others.shelf && others.shelf->accepts(drop); },
        .addToShelf = [&others](const QMimeData& drop) { return others.shelf ? others.shelf->take(drop) : 0; },
        .openShelf = [&others] {
            if (others.shelf)
                others.shelf->show();
        },
        .openSettings = [open = context.openSettings] { open(Shell::SettingsPanes::id(Shell::SettingsPane::notchHub)); },
        .seeThrough = [] { return UI::RoundedWindowShape::desktopShowsThrough(); },
    });
    NotchHubController& controller = *m_controller;
    m_paletteSource = std::make_unique<NotchHubPaletteSource>(rules, [&controller] { controller.apply(); });

    contributions.add(Shell::Contributions::Settings{QStringLiteral("notchHub"), NotchHubSettings::declarations()});
    contributions.add(Shell::Contributions::FollowUp{Shell::FeatureLauncher::FollowUp::settingsDrivenServices,
                                                     [&controller](const QSet<Shell::BackgroundService>&) { controller.apply(); }});
    contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopAutomationAndOverlays,
                                                     [&controller] { controller.stop(); }});
    // The hub has flipped the switch already.
    contributions.add(Shell::Contributions::HubPlace{QStringLiteral("tool.notchHub"), [&controller] { controller.apply(); }});
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::notchHub, m_paletteSource.get()});
    contributions.add(Shell::Contributions::Control{QStringLiteral("system"), 8, [&rules, &controller] {
        return QList<Shell::Control>{Shell::ControlSwitches::settings(
            {QStringLiteral("notchHub"), QStringLiteral("Notch hub"),
             QStringLiteral("A pill at the top of the screen that opens into timers, keep awake, the Shelf and switches you pick."),
             QStringLiteral("capsule.portrait"), false},
            {rules, NotchHubSettings::enabled, [&controller](bool) { controller.apply(); }})};
    }});
    contributions.add(Shell::Contributions::SettingsPane{
        .pane = Shell::SettingsPane::notchHub,
        .rawValue = QStringLiteral("Notch Hub"),
        .navigationTitle = QStringLiteral("Notch Hub"),
        .symbol = QStringLiteral("capsule.tophalf.filled"),
        .tint = Core::Tint::indigo,
        .group = Shell::SettingsPaneGroup::tessary,
        .position = 6,
        .make = [&rules, &controller, &contributions, &stacking = platform.desktop().pillStacking()]() -> QWidget* {
            return new NotchHubSettingsSection(rules, {
                .apply = [&controller] { controller.apply(); },
                .spaceStatus = [&controller] { return controller.spaceStatus(); },
                .missing = [&stacking] { return stacking.missingSymbols(); },
                .available = [&contributions] {
                    QList<Shell::Control> controls;
                    for (const Shell::ControlGroup& group : Shell::ControlCatalogue(contributions).groups(false))
                        controls += group.controls;
                    return controls;
                },
            });
        },
        .synonyms = {QStringLiteral("notch"), QStringLiteral("dynamic island"), QStringLiteral("island"), QStringLiteral("pill"),
                     QStringLiteral("level badge"), QStringLiteral("full screen")},
        .labels = NotchHubSettingsText::labels(),
    });
}

} // namespace Features::NotchHub
