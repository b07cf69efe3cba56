#include "Features/RecentFiles/UI/RecentFilesSettingsSection.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/RecentFiles/RecentFilesSettings.h"
#include "UI/Settings/SettingsGroup.h"

#include <QSpinBox>

namespace Features::RecentFiles {

UI::SettingsGroup* RecentFilesSettingsSection::make(Core::SettingsRules& rules, std::function<void()> rescan)
{
    auto* group = new UI::SettingsGroup(QStringLiteral("Recent files"));
    auto* stepper = new QSpinBox(group);
    stepper->setRange(3, 30);
    stepper->setSingleStep(1);
    stepper->setSuffix(QStringLiteral(" files"));
    stepper->setValue(rules.read(RecentFilesSettings::count));
    QObject::connect(stepper, &QSpinBox::valueChanged, group, [&rules, rescan = std::move(rescan)](int count) {
        rules.write(RecentFilesSettings::count, count);
        if (rescan)
            rescan();
    });
    group->addRow(QStringLiteral("Show"), stepper);
    group->setFooter(QStringLiteral("Your downloads and new screenshots, ready to drag out of the Recent Files section."));
    return group;
}

QStringList RecentFilesSettingsSection::labels()
{
    return {QStringLiteral("Show"), QStringLiteral("Recent files")};
}

} // namespace Features::RecentFiles
