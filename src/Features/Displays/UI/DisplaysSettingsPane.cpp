#include "Features/Displays/UI/DisplaysSettingsPane.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/Displays/DisplaysSettings.h"
#include "UI/Settings/SettingsGroup.h"
#include "UI/Settings/SettingsPicker.h"

#include <QVBoxLayout>

#include <algorithm>

namespace Features::Displays {

DisplaysSettingsPane::DisplaysSettingsPane(Core::SettingsRules& rules, const UI::KeyedRecorder& recorder, QWidget* parent)
    : QWidget(parent)
{
    using Declared = DisplaysSettings::Declared;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto* brightness = new UI::SettingsGroup(QStringLiteral("Brightness"), this);
    if (recorder) {
        brightness->addRow(QStringLiteral("Brighter"),
                           recorder(brightness, Declared::brightnessUpShortcut, Declared::brightnessUpOwner, {}));
        brightness->addRow(QStringLiteral("Dimmer"),
                           recorder(brightness, Declared::brightnessDownShortcut, Declared::brightnessDownOwner, {}));
    }
    m_step = new UI::SettingsPicker({{QStringLiteral("5%"), 0.05},
                                     {QStringLiteral("10%"), 0.1},
                                     {QStringLiteral("20%"), 0.2},
                                     {QStringLiteral("25%"), 0.25}},
                                    [&rules](const QVariant& step) {
                                        rules.write(Declared::brightnessStep, std::clamp(step.toDouble(), 0.05, 0.25));
                                    },
                                    brightness);
    m_step->show(rules.read(Declared::brightnessStep));
    brightness->addRow(QStringLiteral("Each press"), m_step);
    brightness->setFooter(QStringLiteral("For the display under the pointer, so an external monitor gets brightness "
                                         "keys; one dimmed in software changes only while the Displays section is on."));
    column->addWidget(brightness);

    auto* power = new UI::SettingsGroup(QStringLiteral("Turning a display off"), this);
    if (recorder)
        power->addRow(QStringLiteral("Turn all displays back on"),
                      recorder(power, Declared::allOnShortcut, Declared::allOnOwner, {}));
    power->setFooter(QStringLiteral(
        "Each display in the Displays section has a power button when more than one is on. The last display that is "
        "on cannot be turned off. Everything comes back on when the computer wakes, when the display left on is "
        "unplugged, and when Tessary quits. This shortcut does the same with no screen to click on."));
    column->addWidget(power);
    column->addStretch();
}

QStringList DisplaysSettingsPane::labels()
{
    return {QStringLiteral("Brightness"), QStringLiteral("Brighter"), QStringLiteral("Dimmer"),
            QStringLiteral("Each press"), QStringLiteral("Turning a display off"),
            QStringLiteral("Turn all displays back on")};
}

} // namespace Features::Displays
