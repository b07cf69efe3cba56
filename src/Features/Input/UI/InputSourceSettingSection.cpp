#include "Features/Input/UI/InputSourceSettingSection.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/Input/InputSettings.h"

#include <QCheckBox>

namespace Features::Input {

InputSourceSettingSection::InputSourceSettingSection(int enabledSources, Core::SettingsRules& rules,
                                                     std::function<void()> reconcile, QWidget* parent)
    : UI::SettingsGroup(QStringLiteral("Input source"), parent)
{
    m_switch = new QCheckBox(QStringLiteral("Show a badge when the input source changes"), this);
    m_switch->setChecked(rules.read(InputSettings::inputSourceShowsHUD));
    addWidget(m_switch);
    setFooter(footer(enabledSources));
    connect(m_switch, &QCheckBox::toggled, this, [&rules, reconcile = std::move(reconcile)](bool on) {
        rules.write(InputSettings::inputSourceShowsHUD, on);
        if (reconcile)
            reconcile();
    });
}

QString InputSourceSettingSection::footer(int enabledSources)
{
    const QString count = enabledSources == 1 ? QStringLiteral("1 keyboard input source is")
                                              : QStringLiteral("%1 keyboard input sources are").arg(enabledSources);
    return count + QStringLiteral(" enabled. Tick Input source above to show the current one beside the icon, and type "
                                  "its name in the palette to switch to it.");
}

} // namespace Features::Input
