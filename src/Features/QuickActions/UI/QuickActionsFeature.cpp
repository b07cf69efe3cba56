#include "Features/QuickActions/UI/QuickActionsFeature.h"

#include "Features/Disks/DiskService.h"
#include "Features/Displays/KeyboardBacklightService.h"
#include "Features/QuickActions/QuickActionService.h"
#include "Features/QuickActions/QuickPaletteSource.h"
#include "Features/QuickActions/UI/QuickActionsCard.h"
#include "Platform/Backends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Desktop/PlasmaColourScheme.h"
#include "Platform/Desktop/XfconfSettings.h"
#include "Platform/Displays/DisplaysBackends.h"
#include "Shell/Contributions.h"
#include "Shell/Services/ColourPicking.h"
#include "Shell/Services/ServiceDirectory.h"
#include "Shell/Services/TrashEmptying.h"
#include "Shell/StatusMenu/StatusMenuAction.h"
#include "Shell/StatusMenu/StatusMenuModel.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "UI/FeatureContext.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace Features::QuickActions {

namespace {

// A GTK theme folder of that name in the person's or the system's theme
// folders. The name comes from the desktop's settings: one that could step
// out of a themes folder is none.
bool themeInstalled(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'.') || name.contains(u'/'))
        return false;
    QStringList folders{QDir::homePath() + QStringLiteral("/.themes")};
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.append(data + QStringLiteral("/themes"));
    return std::any_of(folders.cbegin(), folders.cend(),
                       [&](const QString& folder) { return QFileInfo(folder + u'/' + name).isDir(); });
}

// A GNOME Shell extension's folder, the person's or the system's.
bool shellExtensionInstalled(const QString& uuid)
{
    if (uuid.isEmpty() || uuid.startsWith(u'.') || uuid.contains(u'/'))
        return false;
    const QStringList data = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    return std::any_of(data.cbegin(), data.cend(), [&](const QString& folder) {
        return QFileInfo(folder + QStringLiteral("/gnome-shell/extensions/") + uuid).isDir();
    });
}

} // namespace

QuickActionsFeature::QuickActionsFeature(Platform::Backends& platform, Disks::DiskService& disks,
                                         Displays::KeyboardBacklightService& keyboardLight)
    : m_service(std::make_unique<QuickActionService>(
          DesktopSwitches(platform.desktop().settings(), &platform.desktop().xfconfSettings(),
                          qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts), &themeInstalled,
                          &platform.desktop().plasmaColourScheme(), &shellExtensionInstalled),
          platform.desktop().sessionActions(), platform.displays().displaySleep())),
      m_disks(disks),
      m_keyboardLight(keyboardLight)
{
    // Xfce's settings come as the daemon answers, and as they change.
    QObject::connect(&platform.desktop().xfconfSettings(), &Platform::XfconfSettings::changed, m_service.get(),
                     &QuickActionService::refresh);
    QObject::connect(&platform.desktop().xfconfSettings(), &Platform::XfconfSettings::refused, m_service.get(),
                     &QuickActionService::xfceWriteRefused);
}

QuickActionsFeature::~QuickActionsFeature() = default;

void QuickActionsFeature::install(UI::FeatureContext& context)
{
    Shell::Contributions& contributions = context.contributions;
    QuickActionService& service = *m_service;
    // Run from the palette, the menu or the hub, a failure is said where the
    // person looks; the Controls card shows it too.
    QObject::connect(&service, &QuickActionService::failed, &service, [say = context.sayFailure](const QString& sentence) {
        if (say)
            say(sentence);
    });
    // A rule switches dark mode only when it is not already as asked.
    contributions.add(Shell::Contributions::AutomationStep{
        Shell::AutomationStepKind::darkMode, [&service](const Shell::AutomationStepInput& step) -> Base::Result<void> {
            service.refresh();
            if (const std::optional<QString> requirement = service.requirement(QuickAction::darkMode))
                return Base::failure(*requirement);
            if (service.states().value(QuickAction::darkMode, !step.on) != step.on)
                service.perform(QuickAction::darkMode);
            return {};
        }});
    // The Controls list opens with the quick actions, the colour picker and
    // the Trash; without either of those no card.
    contributions.add(Shell::Contributions::ControlsCard{
        [&service, colours = Shell::ServiceRef<Shell::ColourPicking>(context.services),
         trash = Shell::ServiceRef<Shell::TrashEmptying>(context.services)]() -> QWidget* {
            if (!colours || !trash)
                return nullptr;
            return new QuickActionsCard(service, *colours.get(), *trash.get());
        }});
    m_paletteRows = std::make_unique<QuickPaletteSource>(service);
    contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::quick, m_paletteRows.get()});
    contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::giveQuickActionsVolumes, [&service, &disks = m_disks,
                                                                                               &light = m_keyboardLight] {
        service.setKeyboardLight({
            .level = [&light]() -> std::optional<double> {
                if (const std::optional<float> level = light.level())
                    return double(*level);
                return std::nullopt;
            },
            .toggle = [&light] { light.toggle(); },
            .isAvailable = [&light] { return light.isAvailable(); },
            .unanswered = [&light] { return light.unanswered(); },
        });
        // The first answer, or a power service that did not give one, redraws the tile.
        QObject::connect(&light, &Displays::KeyboardBacklightService::levelChanged, &service,
                         &QuickActionService::refresh, Qt::UniqueConnection);
        service.setVolumes({
            .ejectableCount = [&disks] {
                return int(std::count_if(disks.disks().cbegin(), disks.disks().cend(),
                                         [](const Disks::Disk& disk) { return disk.isEjectable; }));
            },
            .ejectAll = [&disks] {
                const QList<Disks::Disk> listed = disks.disks();
                for (const Disks::Disk& disk : listed) {
                    if (disk.isEjectable)
                        disks.eject(disk);
                }
            },
        });
        // Xfce's settings are asked now, so the first opening shows them.
        service.refresh();
    }});
    contributions.add(Shell::Contributions::MenuLine{
        Shell::StatusMenuAction::runQuickAction,
        [&service](const QVariant& represented) {
            if (const std::optional<QuickAction> action = QuickActions::fromRawValue(represented.toString()))
                service.perform(*action);
        },
        [&service](Shell::StatusMenuState& state) {
            service.refresh();
            Shell::StatusMenuState::QuickActions quick;
            quick.darkMode = service.states().value(QuickAction::darkMode, false);
            for (QuickAction action : QuickActions::all())
                quick.requirements.insert(QuickActions::rawValue(action), service.requirement(action).value_or(QString()));
            state.quickActions = quick;
        }});
}

} // namespace Features::QuickActions
