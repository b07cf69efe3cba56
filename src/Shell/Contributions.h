#pragma once

#include "Base/Result.h"
#include "Core/Appearance/Tint.h"
#include "Core/Permissions/TessaryPermission.h"
#include "Core/Settings/Records/PanelSection.h"
#include "Core/Settings/Setting.h"
#include "Shell/Automation/AutomationChoice.h"
#include "Shell/Automation/AutomationStepInput.h"
#include "Shell/Automation/AutomationStepKind.h"
#include "Shell/Favourites/PaletteActionSummary.h"
#include "Shell/Lifecycle/LaunchStep.h"
#include "Shell/Lifecycle/TeardownStep.h"
#include "Shell/MainWindow/MainDestination.h"
#include "Shell/MainWindow/MainPage.h"
#include "Shell/Onboarding/PresetControl.h"
#include "Shell/Palette/Action.h"
#include "Shell/Palette/FileVerbSlot.h"
#include "Shell/Palette/PaletteSlot.h"
#include "Shell/Panel/HomeDisplaySlider/AdjustableDisplay.h"
#include "Shell/Panel/PanelTileState.h"
#include "Shell/ServiceDemand/FeatureLauncher.h"
#include "Shell/Settings/SettingsPane.h"
#include "Shell/StatusMenu/StatusMenuAction.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>
#include <utility>

class QObject;
class QWidget;

namespace Platform {
struct FrontAppSnapshot;
}

namespace Shell {

struct Control;
class PaletteSource;
class StatusItemTitle;
struct StatusMenuState;

// What the features hand the shell: each feature adds its entries once, while
// the application is composed, and the shell's hosts (the launcher, the
// launch and teardown, the main window, the status menu) read them. One
// feature brings each service, step, page, pane, section and menu action.
class Contributions {
public:
    // Each entry starts with what it is for; the members after it default to
    // empty, so an entry names only what the feature brings.

    // A background service the launcher starts and stops with the demand.
    struct Service {
        BackgroundService service;
        FeatureLauncher::Control control = {};
        // Tells the demand what only the feature knows (a timer is running);
        // may be empty.
        std::function<void(ServiceDemandInputs&)> demandInput = {};
    };

    // What a feature without a service of its own tells the demand (the
    // readouts it shows need their monitors).
    struct DemandInput {
        std::function<void(ServiceDemandInputs&)> fill = {};
    };

    // An action at its fixed place in the launch or the teardown.
    struct Launch {
        LaunchStep step;
        std::function<void()> run = {};
    };
    struct Teardown {
        TeardownStep step;
        std::function<void()> run = {};
    };

    // A page of the main window and what it runs while it is in view. Any
    // hook may be empty; without `make` the page shows its title.
    struct Page {
        MainDestination destination;
        std::function<MainPage()> make = {};
        std::function<void()> start = {}; // the page came into view
        std::function<void()> stop = {};  // the page was left, or its window closed
        // Showing the page again while it is in view starts it again (a refresh).
        bool startsAgainWhenShown = false;
        // Long work stopped when the window closes, in the window's fixed order.
        std::function<void()> cancel = {};
    };

    // A card a feature adds to a main-window page another feature draws (the
    // USB devices on the System page), below the page's own cards, and what
    // it runs exactly while the page is in view and its window visible.
    struct PageCard {
        MainDestination page;
        std::function<QWidget*()> make = {};
        std::function<void(bool inView)> inView = {};
    };

    // A pane of the settings window, brought by the feature that owns it.
    // `rawValue` is what stored references name it by ("settings." and the
    // raw value, in favourites, palette history and shortcuts), so it never
    // changes once released; the navigation title is what the sidebar and
    // the window's title show (empty: the raw value). The sidebar lists its
    // group's panes by `position`. Search finds the pane by its navigation
    // title, `synonyms` (lower-case words) and `labels` (the texts it
    // shows). The pane shows `make`'s view, if any, followed by the sections
    // other features add to it (SettingsSection).
    struct SettingsPane {
        Shell::SettingsPane pane;
        QString rawValue = {};
        QString navigationTitle = {};
        QString symbol = {};
        Core::Tint tint = Core::Tint::gray;
        SettingsPaneGroup group = SettingsPaneGroup::tessary;
        int position = 0;
        std::function<QWidget*()> make = {};
        QStringList synonyms = {};
        QStringList labels = {};

        QString title() const { return navigationTitle.isEmpty() ? rawValue : navigationTitle; }
    };

    // A section one feature adds to a pane another brings (the Trash's
    // leftovers in the Disks pane), below the pane's own view, by
    // `position`. Its labels are found with the pane's. Listed only while
    // the pane is.
    struct SettingsSection {
        Shell::SettingsPane pane;
        int position = 0;
        QStringList labels = {};
        std::function<QWidget*()> make = {};
    };

    // The settings a feature declares, as the whole list of settings
    // (window, search, export, presets) reads them.
    struct Settings {
        QString owner;
        QList<Core::SettingDeclaration> settings = {};
    };

    // A source of the command palette's rows at its slot; the feature that
    // adds it keeps it for as long as the palette may ask it.
    struct PaletteRows {
        PaletteSlot slot;
        PaletteSource* source = nullptr;
    };

    // Verbs a feature brings for a list of files, at their slot; `make`
    // gives none for files it has no verb for, and touches no disk.
    struct FileVerbs {
        FileVerbSlot slot;
        std::function<QList<ActionAlternate>(const QStringList& paths)> make = {};
    };

    // Opens the command palette, returning afterwards to the app that was in
    // front (none: the one in front now). `type` puts a query into the
    // palette as if typed, only while its window shows.
    struct PaletteOpener {
        std::function<void(const std::optional<Platform::FrontAppSnapshot>& previous)> open;
        std::function<void(const QString& query)> type = {};
    };

    // The display the panel's home slider drives: `adjustable` chooses it
    // from the displays as listed now; `refresh` lists them again; `watch`
    // calls `changed` while `context` lives whenever the list changes.
    struct DisplaySlider {
        std::function<std::optional<AdjustableDisplay>()> adjustable = {};
        std::function<void(quint32 display, double level)> setBrightness = {};
        std::function<void()> refresh = {};
        std::function<void(QObject* context, std::function<void()> changed)> watch = {};
    };

    // What a feature draws in the status item: `attach` is called once the
    // item exists; `lines` gives the menu's readout lines, fresh, as the
    // menu opens.
    struct StatusItemReadouts {
        std::function<void(StatusItemTitle& title)> attach = {};
        std::function<QList<std::pair<QString, QString>>()> lines = {};
    };

    // A section of the drop-down panel, described by the feature that brings
    // it as a settings pane is: its title and symbol, what it is for (worded
    // for this desktop where it is shown), the words beside its title that
    // find its palette row, the main-window page that shows the same subject
    // at full size, and the home tile's line while no service of the feature
    // publishes anything (empty: "Reading…"). PanelSectionDescriptions reads
    // them.
    struct PanelSection {
        Core::PanelSection section;
        QString title = {};
        QString symbol = {};
        QString summary = {};
        QStringList keywords = {};
        std::optional<MainDestination> page = {};
        QString missingTile = {};
        std::function<QWidget*()> make = {};
        // Whether this machine can show it; empty means it always can.
        std::function<bool()> isAvailable = {};
        // The home tile's line and lit state; empty gives the section's line
        // for a missing service.
        std::function<PanelTileState()> tile = {};
        // Calls `changed`, within `context`'s life, whenever the tile's state
        // may have changed.
        std::function<void(QObject* context, std::function<void()> changed)> watchTile = {};
        // Asks the section's services for readings that do not arrive by
        // themselves, each time the panel opens; must not block.
        std::function<void()> refreshOnShow = {};
        // Keep the tile's readings fresh while the home grid shows it, from
        // when it comes on screen to when it leaves; must not block.
        std::function<void()> beginTileReading = {};
        std::function<void()> endTileReading = {};
        // Makes the section with the panel's way to the main window, which
        // hides the panel first; used in place of `make` when set.
        std::function<QWidget*(std::function<void(std::optional<MainDestination>)> openMainWindow)> makeLeading = {};
        // The feature's switch of an earlier version, which turned it off
        // everywhere; a launch folds it into this section's choice once.
        std::optional<Core::Setting<bool>> retiredSwitch = {};
        // The one sentence a setup preset shows when it switches the section
        // on and the section's feature then needs a permission this system
        // really asks for; empty where there is none.
        QString permissionNote = {};
    };

    // An action of the status menu and, where the line's state comes from the
    // feature, the part of the menu's state it fills in.
    struct MenuLine {
        StatusMenuAction action;
        std::function<void(const QVariant& representedObject)> perform = {};
        std::function<void(StatusMenuState&)> state = {};
    };

    // The owner name its global shortcuts are bound under (see
    // Core::ShortcutRegistry) and what binds them from the settings.
    struct ShortcutOwner {
        QString owner;
        std::function<void()> registerShortcuts = {};
    };

    // Half a second after launch, once the panel is made: the welcome window
    // during the first hour until it is completed, else What's New, told
    // whether this is a fresh install (then it only records the build).
    struct Greeting {
        std::function<void()> welcome = {};
        std::function<void(bool freshInstall)> whatsNew = {};
    };

    // A card a feature adds to a panel section another feature draws (keep
    // awake at the end of the Battery section), below the section's own
    // cards, in the order added.
    struct SectionCard {
        Core::PanelSection section;
        std::function<QWidget*()> make = {};
    };

    // A step of automation rules a feature carries out on what it owns (a
    // VPN by id, a window layout, every display's brightness), answering
    // with the failure's sentence. `choices` is what the step's editor
    // picks from, read each time the editor is built; `refreshChoices` has
    // them read again and calls `arrived`, within `context`'s life, each
    // time they change. One feature brings each kind.
    struct AutomationStep {
        AutomationStepKind kind;
        std::function<Base::Result<void>(const AutomationStepInput&)> perform = {};
        std::function<QList<AutomationChoice>()> choices = {};
        std::function<void(QObject* context, std::function<void()> arrived)> refreshChoices = {};
    };

    // Words a feature gives a meaning to when typed first in the palette
    // (its verbs, the timers' words, the scripts' keywords), which no
    // automation keyword may take. Read when a keyword is checked.
    struct ReservedWords {
        std::function<QSet<QString>()> words = {};
    };

    // A permission a feature's stored choices make useful now (snippets
    // on, a window shortcut stored), which the welcome's last step offers.
    struct PermissionUse {
        Core::TessaryPermission::Kind permission;
        std::function<bool()> wanted = {};
    };

    // Writes what a feature still holds; run at teardown, just before the
    // settings are written.
    struct Flush {
        std::function<void()> run = {};
    };

    // What a feature does for one place of the hub (HubRegistry), by the
    // place's id: what opens it and, where the feature decides it, why it
    // cannot be used now. A place that needs a feature no one brought says
    // it is not set up.
    struct HubPlace {
        QString id;
        std::function<void()> open = {};
        // Nothing while the place can be used, else one short reason; empty
        // means it always can.
        std::function<std::optional<QString>()> requirement = {};
    };

    // Switches a feature brings to one group of the controls catalogue (its
    // id in ControlGroupTable), at `position` within the group. `make`
    // builds them afresh at every build of the catalogue, reading their
    // requirements then; a feature that is not built brings none.
    struct Control {
        QString groupId;
        int position = 0;
        std::function<QList<Shell::Control>()> make = {};
    };

    // One change a feature makes to the person's input (an event tap, a key
    // remapped), for InputChanges: whether it is on now, and switching it
    // off, saved and applied. Turned off in `position` order.
    struct InputChange {
        int position = 0;
        std::function<bool()> isOn = {};
        std::function<void()> turnOff = {};
    };

    // What a feature does after the demand-driven services at one of the
    // launcher's follow-up steps; the entries of a step run in the order
    // they were added.
    struct FollowUp {
        FeatureLauncher::FollowUp step = FeatureLauncher::FollowUp::settingsDrivenServices;
        std::function<void(const QSet<BackgroundService>& needed)> run = {};
    };

    // A feature switch a setup preset may set: its state now, saving it and
    // telling its owner, and the permission sentence switching it on brings
    // (empty where this system asks for none).
    struct PresetSwitch {
        PresetControl control;
        std::function<bool()> isOn = {};
        std::function<void(bool)> setOn = {};
        QString permissionNote = {};
    };

    // The card the Controls view shows above its groups, made afresh for
    // each view (the quick actions); one feature brings it, and it may make
    // none.
    struct ControlsCard {
        std::function<QWidget*()> make = {};
    };

    // Actions of the command palette as the favourites show them; the
    // catalogue is every contributed list, in order.
    struct PaletteActions {
        std::function<QList<PaletteActionSummary>()> list = {};
    };

    void add(Service entry) { m_services.append(std::move(entry)); }
    void add(DemandInput entry) { m_demandInputs.append(std::move(entry)); }
    void add(Launch entry) { m_launchSteps.append(std::move(entry)); }
    void add(Teardown entry) { m_teardownSteps.append(std::move(entry)); }
    void add(Page entry) { m_pages.append(std::move(entry)); }
    void add(PageCard entry) { m_pageCards.append(std::move(entry)); }
    void add(SettingsPane entry) { m_settingsPanes.append(std::move(entry)); }
    void add(SettingsSection entry) { m_settingsSections.append(std::move(entry)); }
    void add(PanelSection entry) { m_panelSections.append(std::move(entry)); }
    void add(MenuLine entry) { m_menuLines.append(std::move(entry)); }
    void add(ShortcutOwner entry) { m_shortcutOwners.append(std::move(entry)); }
    void add(Flush entry) { m_flushes.append(std::move(entry)); }
    void add(HubPlace entry) { m_hubPlaces.append(std::move(entry)); }
    void add(PaletteActions entry) { m_paletteActions.append(std::move(entry)); }
    void add(Settings entry) { m_settings.append(std::move(entry)); }
    void add(Greeting entry) { m_greetings.append(std::move(entry)); }
    void add(SectionCard entry) { m_sectionCards.append(std::move(entry)); }
    void add(AutomationStep entry) { m_automationSteps.append(std::move(entry)); }
    void add(ReservedWords entry) { m_reservedWords.append(std::move(entry)); }
    void add(PermissionUse entry) { m_permissionUses.append(std::move(entry)); }
    void add(PaletteRows entry) { m_paletteRows.append(std::move(entry)); }
    void add(FileVerbs entry) { m_fileVerbs.append(std::move(entry)); }
    void add(StatusItemReadouts entry) { m_statusItemReadouts.append(std::move(entry)); }
    void add(PaletteOpener entry) { m_paletteOpener = std::move(entry); }
    void add(DisplaySlider entry) { m_displaySlider = std::move(entry); }
    void add(ControlsCard entry) { m_controlsCard = std::move(entry); }
    void add(Control entry) { m_controls.append(std::move(entry)); }
    void add(InputChange entry) { m_inputChanges.append(std::move(entry)); }
    void add(FollowUp entry) { m_followUps.append(std::move(entry)); }
    void add(PresetSwitch entry) { m_presetSwitches.append(std::move(entry)); }

    const QList<Service>& services() const { return m_services; }
    const QList<DemandInput>& demandInputs() const { return m_demandInputs; }
    const QList<Launch>& launchSteps() const { return m_launchSteps; }
    const QList<Teardown>& teardownSteps() const { return m_teardownSteps; }
    const QList<Page>& pages() const { return m_pages; }
    // The cards added to a page, in the order they were added.
    QList<PageCard> pageCards(MainDestination page) const;
    // In the sidebar's order (group, then position), whatever order they
    // were added in.
    QList<SettingsPane> settingsPanes() const;
    // The sections added to a pane, by position.
    QList<SettingsSection> settingsSections(Shell::SettingsPane pane) const;
    const QList<PanelSection>& panelSections() const { return m_panelSections; }
    const QList<MenuLine>& menuLines() const { return m_menuLines; }
    const QList<ShortcutOwner>& shortcutOwners() const { return m_shortcutOwners; }
    const QList<Flush>& flushes() const { return m_flushes; }
    const QList<Settings>& settings() const { return m_settings; }
    const QList<Greeting>& greetings() const { return m_greetings; }
    // The cards added to a section, in the order they were added.
    QList<SectionCard> sectionCards(Core::PanelSection section) const;
    // The step a feature brought for the kind; nothing when none did.
    const AutomationStep* automationStep(AutomationStepKind kind) const;
    const QList<ReservedWords>& reservedWords() const { return m_reservedWords; }
    const QList<PermissionUse>& permissionUses() const { return m_permissionUses; }
    // In the order added; the palette places each at its slot.
    const QList<PaletteRows>& paletteRows() const { return m_paletteRows; }
    // Every feature's verbs for the files, slot by slot.
    QList<ActionAlternate> fileVerbs(const QStringList& paths) const;
    const QList<StatusItemReadouts>& statusItemReadouts() const { return m_statusItemReadouts; }
    // Nothing opens the palette until its feature brought the opener.
    const PaletteOpener& paletteOpener() const { return m_paletteOpener; }
    const DisplaySlider& displaySlider() const { return m_displaySlider; }
    // None until its feature brought it.
    const ControlsCard& controlsCard() const { return m_controlsCard; }

    // In the order added; ControlCatalogue and InputChanges order them.
    const QList<Control>& controls() const { return m_controls; }
    const QList<InputChange>& inputChanges() const { return m_inputChanges; }
    // In the order added; the launcher runs them step by step.
    const QList<FollowUp>& followUps() const { return m_followUps; }
    const QList<PresetSwitch>& presetSwitches() const { return m_presetSwitches; }

    // The entry a feature brought for it; nothing when none did.
    const Service* service(BackgroundService service) const;
    const Page* page(MainDestination destination) const;
    const PanelSection* panelSection(Core::PanelSection section) const;
    // A section serves on this machine unless the feature that brings it
    // says otherwise; one no feature brought yet serves (its empty state).
    bool canServe(Core::PanelSection section) const;
    const MenuLine* menuLine(StatusMenuAction action) const;
    const HubPlace* hubPlace(const QString& id) const;
    const SettingsPane* settingsPane(Shell::SettingsPane pane) const;
    // Every contributed palette action, in contribution order.
    QList<PaletteActionSummary> paletteActionCatalogue() const;

private:
    QList<Service> m_services;
    QList<DemandInput> m_demandInputs;
    QList<Launch> m_launchSteps;
    QList<Teardown> m_teardownSteps;
    QList<Page> m_pages;
    QList<PageCard> m_pageCards;
    QList<SettingsPane> m_settingsPanes;
    QList<SettingsSection> m_settingsSections;
    QList<PanelSection> m_panelSections;
    QList<MenuLine> m_menuLines;
    QList<ShortcutOwner> m_shortcutOwners;
    QList<Flush> m_flushes;
    QList<HubPlace> m_hubPlaces;
    QList<PaletteActions> m_paletteActions;
    QList<Settings> m_settings;
    QList<Greeting> m_greetings;
    QList<SectionCard> m_sectionCards;
    QList<AutomationStep> m_automationSteps;
    QList<ReservedWords> m_reservedWords;
    QList<PermissionUse> m_permissionUses;
    QList<PaletteRows> m_paletteRows;
    QList<FileVerbs> m_fileVerbs;
    QList<StatusItemReadouts> m_statusItemReadouts;
    PaletteOpener m_paletteOpener;
    DisplaySlider m_displaySlider;
    ControlsCard m_controlsCard;
    QList<Control> m_controls;
    QList<InputChange> m_inputChanges;
    QList<FollowUp> m_followUps;
    QList<PresetSwitch> m_presetSwitches;
};

} // namespace Shell
