#include "Features/Disks/UI/DisksSettingsSection.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/Disks/DiskService.h"
#include "Features/Disks/DisksSettings.h"
#include "UI/Settings/SettingsGroup.h"
#include "UI/Settings/SettingsSlider.h"

#include <QFormLayout>
#include <QToolButton>

namespace Features::Disks {

UI::SettingsGroup* DisksSettingsSection::make(Core::SettingsRules& rules, DiskService& service,
                                              std::function<void()> reconcile)
{
    auto* group = new UI::SettingsGroup(QStringLiteral("Disks"));
    auto* advanced = new QToolButton(group);
    advanced->setObjectName(QStringLiteral("advanced"));
    advanced->setText(QStringLiteral("Advanced"));
    advanced->setCheckable(true);
    advanced->setChecked(false);
    advanced->setAutoRaise(true);
    advanced->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    advanced->setArrowType(Qt::RightArrow);
    group->addWidget(advanced);

    auto* inside = new QWidget(group);
    auto* form = new QFormLayout(inside);
    form->setContentsMargins(16, 0, 0, 0);
    auto* slider = new UI::SettingsSlider({1, 10, 1}, rules.read(DisksSettings::pollInterval),
                                          [](double seconds) { return UI::SettingsSlider::seconds(seconds, 0); }, inside,
                                          180);
    QObject::connect(slider, &UI::SettingsSlider::settled, group,
                     [&rules, &service, reconcile = std::move(reconcile)](double seconds) {
                         rules.write(DisksSettings::pollInterval, seconds);
                         if (!service.isRunning())
                             return;
                         service.stop();
                         if (reconcile)
                             reconcile();
                     });
    form->addRow(QStringLiteral("Check disks every"), slider);
    inside->setVisible(false);
    group->addWidget(inside);
    QObject::connect(advanced, &QToolButton::toggled, group, [advanced, inside](bool open) {
        advanced->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        inside->setVisible(open);
    });
    group->setFooter(QStringLiteral("A drive's health badge is its own SMART verdict; a drive that does not report "
                                    "one shows none rather than a guess."));
    return group;
}

QStringList DisksSettingsSection::labels()
{
    return {QStringLiteral("Advanced"), QStringLiteral("Check disks every"), QStringLiteral("Disks")};
}

} // namespace Features::Disks
