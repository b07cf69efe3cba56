#include "Features/DiskImages/UI/DiskImagesFeature.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/DiskImages/DiskImagesSettings.h"
#include "Features/DiskImages/UI/DiskImageInstallWindowController.h"
#include "Features/DiskImages/UI/DiskImagesSettingsSection.h"
#include "Shell/Contributions.h"
#include "Shell/Controls/ControlSwitches.h"
#include "Shell/Settings/SettingsPane.h"
#include "UI/FeatureContext.h"
#include "UI/Settings/SettingsGroup.h"
#include "Shell/Palette/PaletteGroup.h"
#include "Shell/Palette/PaletteRowsSource.h"

namespace Features::DiskImages {

DiskImagesFeature::DiskImagesFeature(Platform::Backends& platform)
    : m_platform(platform)
{
}

DiskImagesFeature::~DiskImagesFeature() = default;

void DiskImagesFeature::install(UI::FeatureContext& context)
{
    Core::SettingsRules& rules = context.defaults.rules();
    m_window = std::make_unique<DiskImageInstallWindowController>(m_platform, rules, context.filePicker, context.windowRoom);
    DiskImageInstallWindowController& window = *m_window;
    context.contributions.add(Shell::Contributions::Settings{QStringLiteral("diskImages"), DiskImagesSettings::declarations()});
    context.contributions.add(Shell::Contributions::Launch{Shell::LaunchStep::applyDiskImageWatching, [&window] {
        window.sweepLeftCopies();
        window.applyWatching();
    }});
    context.contributions.add(Shell::Contributions::Teardown{Shell::TeardownStep::stopFileWork, [&window] { window.stop(); }});
    context.contributions.add(Shell::Contributions::HubPlace{QStringLiteral("tool.diskImage"), [&window] { window.show(); }});
    context.contributions.add(Shell::Contributions::Control{QStringLiteral("files"), 2, [&rules, &window] {
        return QList<Shell::Control>{Shell::ControlSwitches::settings(
            {QStringLiteral("files.diskImageOffer"), QStringLiteral("Offer to install from opened disk images"),
                QStringLiteral("When a disk image with an app on it is opened, or an AppImage is downloaded, offers to copy the app "
                               "into Applications."),
                QStringLiteral("externaldrive.badge.plus"), true},
            {rules, DiskImagesSettings::offersInstall, [&window](bool) { window.applyWatching(); }})};
    }});
    context.contributions.add(Shell::Contributions::SettingsSection{
        .pane = Shell::SettingsPane::disks,
        .position = 0,
        .labels = DiskImagesSettingsSection::labels(),
        .make = [&rules, &window]() -> QWidget* {
            return DiskImagesSettingsSection::make(rules, {[&window] { window.applyWatching(); },
                                                           [&window] { window.show(); }});
        },
    });
    m_navigationRow = std::make_unique<Shell::PaletteRowsSource>([&window] {
        return Shell::PaletteSource::Rows{Shell::ActionFields{
            .id = QStringLiteral("window.diskImage"),
            .title = QStringLiteral("Install from Disk Image"),
            .symbol = QStringLiteral("opticaldiscdrive"),
            .group = QString::fromLatin1(Shell::PaletteGroup::ownWindows),
            .run = [&window] { window.show(); },
            .keywords = {"dmg", "install", "disk image", "mount", "applications", "drag to applications", "open",
                         "window"},
        }};
    });
    context.contributions.add(Shell::Contributions::PaletteRows{Shell::PaletteSlot::navigation, m_navigationRow.get()});
}

} // namespace Features::DiskImages
