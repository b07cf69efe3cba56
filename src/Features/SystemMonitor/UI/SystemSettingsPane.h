#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;

namespace Core {
class SensorService;
class SettingsRules;
}

namespace UI {
class SettingsSlider;
}

namespace Features::Network {
class NetworkMonitor;
}

namespace Features::SystemMonitor {


// The System pane: whether the sensors are read, and how often the sensors
// and the network counters are. A changed interval starts the reader again
// at its new pace, through the launcher, which starts it only where
// something still needs it.
class SystemSettingsPane : public QWidget {
    Q_OBJECT
public:
    struct Parts {
        Core::SettingsRules& rules;
        Core::SensorService& sensors;
        Network::NetworkMonitor& network;
        std::function<void()> reconcile = {};
        // The Wi-Fi network's name may be read; asked when the pane is made.
        std::function<bool()> wifiNameAllowed = {};
        std::function<void()> openPermissions = {};
    };

    explicit SystemSettingsPane(Parts parts, QWidget* parent = nullptr);

    static QStringList labels();

    QCheckBox* sensorsSwitch() const { return m_sensorsSwitch; }
    UI::SettingsSlider* sensorsSlider() const { return m_sensorsSlider; }
    UI::SettingsSlider* networkSlider() const { return m_networkSlider; }
    QWidget* locationNote() const { return m_locationNote; }

private:
    QCheckBox* m_sensorsSwitch = nullptr;
    UI::SettingsSlider* m_sensorsSlider = nullptr;
    UI::SettingsSlider* m_networkSlider = nullptr;
    QWidget* m_locationNote = nullptr;
};

} // namespace Features::SystemMonitor
