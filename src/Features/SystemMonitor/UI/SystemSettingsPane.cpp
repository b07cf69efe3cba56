#include "Features/SystemMonitor/UI/SystemSettingsPane.h"

#include "Core/Settings/SettingsRules.h"
#include "Core/Readings/Sensors/SensorService.h"
#include "Features/Network/NetworkMonitor.h"
#include "Features/Network/NetworkSettings.h"
#include "Features/SystemMonitor/SystemMonitorSettings.h"
#include "UI/Settings/Permissions/PermissionNote.h"
#include "UI/Settings/SettingsGroup.h"
#include "UI/Settings/SettingsSlider.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace Features::SystemMonitor {

SystemSettingsPane::SystemSettingsPane(Parts parts, QWidget* parent)
    : QWidget(parent)
{
    Core::SettingsRules& rules = parts.rules;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto* sensors = new UI::SettingsGroup(QStringLiteral("Sensors"), this);
    m_sensorsSwitch = new QCheckBox(QStringLiteral("Read temperature, power and fan sensors"), sensors);
    m_sensorsSwitch->setChecked(rules.read(SystemMonitorSettings::sensorsEnabled));
    sensors->addWidget(m_sensorsSwitch);
    sensors->setFooter(QStringLiteral("Temperatures, fans and power in the System section, read without a permission or "
                                      "a helper."));
    column->addWidget(sensors);

    auto* often = new UI::SettingsGroup(QStringLiteral("How often"), this);
    m_sensorsSlider = new UI::SettingsSlider({2, 30, 1}, rules.read(SystemMonitorSettings::sensorsPollInterval),
                                             [](double seconds) { return UI::SettingsSlider::seconds(seconds, 0); }, often);
    m_sensorsSlider->setEnabled(m_sensorsSwitch->isChecked());
    often->addRow(QStringLiteral("Read sensors every"), m_sensorsSlider);
    m_networkSlider = new UI::SettingsSlider({0.5, 5, 0.5}, rules.read(Network::NetworkSettings::pollInterval),
                                             [](double seconds) { return UI::SettingsSlider::seconds(seconds, 1); }, often);
    often->addRow(QStringLiteral("Check the network every"), m_networkSlider);
    // Linux reads the network's name without asking; the note is for a
    // system that refuses it.
    if (parts.wifiNameAllowed && !parts.wifiNameAllowed()) {
        m_locationNote = new UI::PermissionNote(Core::TessaryPermission::location,
                                                QStringLiteral("Showing the Wi-Fi network's name needs Location."),
                                                parts.openPermissions, often);
        often->addWidget(m_locationNote);
    }
    often->setFooter(QStringLiteral("Network monitoring runs while the Network section is on, and only reads what the "
                                    "system already counts; the speed test is the one thing that sends traffic, and "
                                    "only when you ask."));
    column->addWidget(often);
    column->addStretch();

    const std::function<void()> reconcile = parts.reconcile;
    connect(m_sensorsSwitch, &QCheckBox::toggled, this, [this, &rules, reconcile](bool on) {
        rules.write(SystemMonitorSettings::sensorsEnabled, on);
        m_sensorsSlider->setEnabled(on);
        if (reconcile)
            reconcile();
    });
    // Saved unclamped as the slider passes; started again once let go.
    connect(m_sensorsSlider, &UI::SettingsSlider::valueChanged, this,
            [&rules](double seconds) { rules.write(SystemMonitorSettings::sensorsPollInterval, seconds); });
    connect(m_sensorsSlider, &UI::SettingsSlider::settled, this, [&sensors = parts.sensors, reconcile](double) {
        sensors.stop();
        if (reconcile)
            reconcile();
    });
    // A computer that reports no sensors is not offered to read them, as
    // the Fan card says; known once a reading has been tried.
    const auto showWhetherSensorsExist = [this, sensors, &service = parts.sensors] {
        if (!service.reportsNoSensors())
            return;
        const QSignalBlocker quiet(m_sensorsSwitch);
        m_sensorsSwitch->setChecked(false);
        m_sensorsSwitch->setEnabled(false);
        m_sensorsSlider->setEnabled(false);
        sensors->setFooter(QStringLiteral("This computer reports no sensors."));
    };
    showWhetherSensorsExist();
    connect(&parts.sensors, &Core::SensorService::changed, this, showWhetherSensorsExist);
    connect(m_networkSlider, &UI::SettingsSlider::valueChanged, this,
            [&rules](double seconds) { rules.write(Network::NetworkSettings::pollInterval, seconds); });
    connect(m_networkSlider, &UI::SettingsSlider::settled, this, [&network = parts.network, reconcile](double) {
        if (!network.isRunning())
            return;
        network.stop();
        if (reconcile)
            reconcile();
    });
}

QStringList SystemSettingsPane::labels()
{
    return {QStringLiteral("Sensors"), QStringLiteral("Read temperature, power and fan sensors"),
            QStringLiteral("How often"), QStringLiteral("Read sensors every"), QStringLiteral("Check the network every")};
}

} // namespace Features::SystemMonitor
