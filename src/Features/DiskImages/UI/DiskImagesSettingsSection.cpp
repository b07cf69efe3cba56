#include "Features/DiskImages/UI/DiskImagesSettingsSection.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/DiskImages/DiskImagesSettings.h"
#include "UI/Settings/SettingsGroup.h"

#include <QCheckBox>
#include <QPushButton>

namespace Features::DiskImages {

// A signature is checked against the key the AppImage carries itself, so
// the footer promises no more than that.
const QString DiskImagesSettingsSection::footer =
    QStringLiteral("Copies the app to ~/Applications, ejects the image and can move the download to the Trash. "
                   "An app's signature shows it is unchanged since it was signed, not who made it.");

UI::SettingsGroup* DiskImagesSettingsSection::make(Core::SettingsRules& rules, Ways ways)
{
    auto* group = new UI::SettingsGroup(QStringLiteral("Disk images"));
    auto* offer = new QCheckBox(QStringLiteral("Offer to install when a disk image with an app is opened"), group);
    offer->setChecked(rules.read(DiskImagesSettings::offersInstall));
    QObject::connect(offer, &QCheckBox::toggled, group, [&rules, apply = ways.applyWatching](bool on) {
        rules.write(DiskImagesSettings::offersInstall, on);
        if (apply)
            apply();
    });
    group->addWidget(offer);
    QPushButton* install = group->addButton(QStringLiteral("Install from Disk Image…"));
    QObject::connect(install, &QPushButton::clicked, group, [show = ways.showInstallWindow] {
        if (show)
            show();
    });
    group->setFooter(footer);
    return group;
}

QStringList DiskImagesSettingsSection::labels()
{
    return {QStringLiteral("Offer to install when a disk image with an app is opened"), QStringLiteral("Disk images")};
}

} // namespace Features::DiskImages
