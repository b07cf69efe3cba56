#include "UI/Panel/MainPanel.h"

#include "Core/Settings/Defaults.h"
#include "Shell/Contributions.h"
#include "Shell/Panel/HomeDisplaySlider/PanelDisplayModel.h"
#include "Shell/Panel/HomeSoundSlider/PanelSoundModel.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Shell/Panel/PanelCustomiser.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "Shell/Panel/PanelSectionStore.h"
#include "UI/Kit/KeyablePanel.h"
#include "UI/Panel/MainPanelController.h"
#include "UI/Panel/MainPanelView.h"
#include "Shell/Settings/SettingsPanes.h"

#include <QPointer>

namespace UI {

struct MainPanel::Parts {
    Parts(Core::Defaults& defaults, const Shell::Contributions& contributions, Platform::AudioOutputDevices& outputs,
          Platform::OwnWindows& windows, Hosts panelHosts, Clock panelClock)
        : hosts(std::move(panelHosts))
        , clock(std::move(panelClock))
        , availability(defaults, contributions)
        , model(availability, clock)
        , sectionStore(defaults, model)
        , customiser(defaults, model, sectionStore, {hosts.reconcile, hosts.tell})
        , display(contributions)
        , sound(outputs)
        , controller(model, defaults, windows, controllerHooks(contributions, defaults, outputs), clock)
    {
    }

    MainPanelController::Hooks controllerHooks(const Shell::Contributions& contributions, const Core::Defaults& defaults,
                                               Platform::AudioOutputDevices& outputs)
    {
        MainPanelController::Hooks hooks;
        hooks.anchor = hosts.anchor;
        hooks.visibilityChanged = hosts.visibilityChanged;
        hooks.frontApp = hosts.frontApp;
        hooks.heldKeys = hosts.heldKeys;
        hooks.refreshSections = [this, &contributions] {
            // The controller has just reloaded the model's sections.
            const QList<Core::PanelSection>& available = model.available();
            // The display slider and the Displays section show current levels.
            if (model.showsDisplaySlider() || available.contains(Core::PanelSection::displays))
                display.refresh();
            for (const Shell::Contributions::PanelSection& section : contributions.panelSections()) {
                if (section.refreshOnShow && available.contains(section.section))
                    section.refreshOnShow();
            }
        };
        hooks.makeContent = [this, &contributions, &defaults, &outputs](KeyablePanel& panel) -> QWidget* {
            panel.setCornerRadius(MainPanelView::cardRadius);
            view = new MainPanelView(model, contributions, defaults, display, sound, outputs, homeHooks(), viewActions());
            return view;
        };
        hooks.fitToWorkArea = [this](const QRect& usable) {
            if (view)
                view->fitToWorkArea(usable);
        };
        return hooks;
    }

    // Hides the panel, then does what leaves it.
    std::function<void()> leaving(std::function<void()> then)
    {
        return [this, then = std::move(then)] {
            controller.hide();
            if (then)
                then();
        };
    }

    MainPanelView::Actions viewActions()
    {
        MainPanelView::Actions actions;
        actions.openMainWindow = [this](std::optional<Shell::MainDestination> page) {
            controller.hide();
            if (hosts.openMainWindow)
                hosts.openMainWindow(page);
        };
        actions.openPalette = [this] {
            const std::optional<Platform::FrontAppSnapshot> previous = controller.previousApp();
            controller.hide();
            if (hosts.openPalette)
                hosts.openPalette(previous);
        };
        actions.showSettings = leaving([this] {
            if (hosts.showSettings)
                hosts.showSettings(std::nullopt);
        });
        actions.customisePanel = leaving([this] {
            if (hosts.showSettings)
                hosts.showSettings(Shell::SettingsPanes::id(Shell::SettingsPane::sections));
        });
        actions.quit = hosts.quit;
        return actions;
    }

    PanelHomeView::Hooks homeHooks()
    {
        PanelHomeView::Hooks hooks;
        hooks.open = [this](Core::PanelSection section) {
            model.setSection(section);
            model.setDetail(section);
        };
        hooks.customise = viewActions().customisePanel;
        hooks.hide = [this](Core::PanelSection section) { customiser.hide(section); };
        hooks.move = [this](Core::PanelSection section, Shell::PanelTileMove move) { customiser.move(section, move); };
        hooks.reorder = [this](const QList<Core::PanelSection>& shown) { customiser.reorder(shown); };
        hooks.hideSlider = [this](Shell::PanelSlider slider) {
            sectionStore.setSlider(slider, false);
            if (hosts.tell)
                hosts.tell(sliderHiddenMessage(slider == Shell::PanelSlider::display), Shell::PanelCustomiser::hiddenSymbol);
        };
        hooks.now = clock;
        return hooks;
    }

    Hosts hosts;
    Clock clock;
    Shell::PanelSectionAvailability availability;
    Shell::MainPanelModel model;
    Shell::PanelSectionStore sectionStore;
    Shell::PanelCustomiser customiser;
    Shell::PanelDisplayModel display;
    Shell::PanelSoundModel sound;
    QPointer<MainPanelView> view;
    MainPanelController controller;
};

MainPanel::MainPanel(Core::Defaults& defaults, const Shell::Contributions& contributions,
                     Platform::AudioOutputDevices& outputs, Platform::OwnWindows& windows, Hosts hosts, Clock clock)
    : m_parts(std::make_unique<Parts>(defaults, contributions, outputs, windows, std::move(hosts), std::move(clock)))
{
}

MainPanel::~MainPanel() = default;

MainPanelController& MainPanel::controller()
{
    return m_parts->controller;
}

Shell::MainPanelModel& MainPanel::model()
{
    return m_parts->model;
}

Shell::PanelSectionStore& MainPanel::sectionStore()
{
    return m_parts->sectionStore;
}

QString MainPanel::sliderHiddenMessage(bool display)
{
    return (display ? QStringLiteral("Display slider") : QStringLiteral("Sound slider"))
           + QStringLiteral(" hidden. Show it again in Settings, Sections.");
}

} // namespace UI
