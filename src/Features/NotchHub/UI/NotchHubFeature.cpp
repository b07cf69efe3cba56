#include "Features/NotchHub/UI/NotchHubFeature.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Windows/FullScreenJudge.h"
#include "Features/Input/InputSourceService.h"
#include "Features/KeepAwake/KeepAwakeService.h"
#include "Features/NotchHub/NotchHubPaletteSource.h"
#include "Features/NotchHub/NotchHubPicks.h"
#include "Features/NotchHub/NotchHubSettings.h"
#include "Features/NotchHub/NotchHubSettingsText.h"
#include "Features/NotchHub/UI/NotchHubContent.h"
#include "Features/NotchHub/UI/NotchHubController.h"
#include "Features/NotchHub/UI/NotchHubSettingsSection.h"
#include "Features/Shelf/ShelfService.h"
#include "Features/Timers/TimerService.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/FrontmostApplication.h"
#include "Platform/Desktop/PillStacking.h"
#include "Platform/Desktop/WindowSystem.h"
#include "Platform/Desktop/X11Compositing.h"
#include "Platform/Displays/DisplayOutputs.h"
#include "Platform/Displays/DisplaysBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlCatalogue.h"
#include "Shell/Controls/ControlSwitches.h"
#include "Shell/Settings/SettingsPanes.h"
#include "UI/FeatureContext.h"
#include "UI/Kit/ApplicationX11Connection.h"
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

NotchHubFeature::NotchHubFeature(Platform::Backends& platform, Core::Defaults& defaults, Lent lent)
    : m_platform(platform)
    , m_defaults(defaults)
    , m_lent(std::move(lent))
{
}

NotchHubFeature::~NotchHubFeature()
{
    m_controller.reset();
}

QWidget* NotchHubFeature::makeContent(NotchHubModel& model)
{
    Timers::TimerService& timers = m_lent.timers;
    KeepAwake::KeepAwakeService& keepAwake = m_lent.keepAwake;
    Shelf::ShelfService& shelf = m_lent.shelf;
    Input::InputSourceService& sources = m_lent.inputSources;
    using InputFace = std::optional<std::pair<std::optional<QString>, std::optional<QString>>>;
    return new NotchHubContent(model, NotchHubContent::Sources{
        .keepAwakeActive = [&keepAwake] { return keepAwake.isActive(); },
        .keepAwakeSeconds = [&keepAwake] { return keepAwake.secondsRemaining(); },
        .toggleKeepAwake = [&keepAwake] { keepAwake.toggle(); },
        .shelfCount = [&shelf] { return int(shelf.items().size()); },
        .input = [&sources]() -> InputFace {
            if (!sources.isRunning())
                return std::nullopt;
            const std::optional<QString> name = sources.current() ? std::optional(sources.current()->name) : std::nullopt;
            return std::pair(sources.abbreviation(), name);
        },
        .timerRows = [&timers] { return NotchHubTimerRows::rows(timers.state(), timers.now()); },
        .watch = [&timers, &keepAwake, &shelf, &sources](QObject* context, std::function<void()> changed) {
            QObject::connect(&timers, &Timers::TimerService::changed, context, changed);
            QObject::connect(&keepAwake, &KeepAwake::KeepAwakeService::changed, context, changed);
            QObject::connect(&shelf, &Shelf::ShelfService::itemsChanged, context, changed);
            QObject::connect(&sources, &Input::InputSourceService::changed, context, changed);
        },
    });
}

void NotchHubFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    Core::SettingsRules& rules = m_defaults.rules();
    Platform::Backends& platform = m_platform;
    m_controller = std::make_unique<NotchHubController>(NotchHubController::Environment{
        .rules = rules,
        .stacking = platform.desktop().pillStacking(),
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
        .addToShelf = [&shelf = m_lent.shelf](const QList<Shelf::ShelfIncoming>& items) { shelf.add(items); },
        .openShelf = m_lent.openShelf,
        .openSettings = [open = context.openSettings] { open(Shell::SettingsPanes::id(Shell::SettingsPane::notchHub)); },
        .seeThrough = [] {
            if (QGuiApplication::platformName() != QLatin1String("xcb"))
                return true;
            return Platform::compositingManagerRuns(UI::applicationX11Connection());
        },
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
