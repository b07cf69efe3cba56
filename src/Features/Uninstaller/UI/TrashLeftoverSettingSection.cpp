#include "Features/Uninstaller/UI/TrashLeftoverSettingSection.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/Uninstaller/UninstallerSettings.h"
#include "UI/Settings/Permissions/PermissionNote.h"

#include <QCheckBox>

namespace Features::Uninstaller {

TrashLeftoverSettingSection::TrashLeftoverSettingSection(Parts parts, QWidget* parent)
    : UI::SettingsGroup(QStringLiteral("Leftovers"), parent)
    , m_parts(std::move(parts))
{
    m_switch = new QCheckBox(QStringLiteral("Offer to remove what an app leaves behind when it is thrown away"), this);
    m_switch->setChecked(m_parts.rules.read(UninstallerSettings::offersOnTrash));
    addWidget(m_switch);
    m_note = new UI::PermissionNote(Core::TessaryPermission::fullDiskAccess,
                                    QStringLiteral("Apps thrown away from other folders are seen only where the Trash can "
                                                   "be read."),
                                    m_parts.openPermissions, this);
    addWidget(m_note);
    connect(m_switch, &QCheckBox::toggled, this, [this](bool on) {
        m_parts.rules.write(UninstallerSettings::offersOnTrash, on);
        if (m_parts.reconcile)
            m_parts.reconcile();
        refresh();
    });
    refresh();
}

void TrashLeftoverSettingSection::showEvent(QShowEvent* event)
{
    refresh();
    UI::SettingsGroup::showEvent(event);
}

void TrashLeftoverSettingSection::refresh()
{
    const bool isOn = m_switch->isChecked();
    const bool canRead = !m_parts.canReadTrash || m_parts.canReadTrash();
    m_note->setVisible(isOn && !canRead);
    setFooter(footer(isOn, canRead));
}

QString TrashLeftoverSettingSection::footer(bool isOn, bool canReadTrash)
{
    const QString offer = QStringLiteral(
        "When an app leaves the applications folders, Tessary offers to review the files it left in your home folder, "
        "the same list Applications shows. Nothing is removed until you choose, and it goes to the Trash.");
    if (!isOn)
        return offer;
    return offer + (canReadTrash ? QStringLiteral(" Apps thrown away from anywhere else are seen too.")
                                 : QStringLiteral(" Apps thrown away from other folders are seen only where the Trash "
                                                  "can be read."));
}

QStringList TrashLeftoverSettingSection::labels()
{
    return {QStringLiteral("Leftovers"),
            QStringLiteral("Offer to remove what an app leaves behind when it is thrown away")};
}

} // namespace Features::Uninstaller
