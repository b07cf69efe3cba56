#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace Features::Bluetooth {
class BluetoothBatteryService;
}

namespace Features::Battery {

class BatteryService;
struct BatteryInfo;

// The panel's Battery section: the internal battery's card (charge, state,
// figures, adapter and the power history), then the accessories' levels,
// rebuilt whenever either service publishes; then the cards other features
// add (keep awake), made once and kept across those rebuilds.
class BatterySectionView : public QWidget {
    Q_OBJECT
public:
    BatterySectionView(BatteryService& service, const Bluetooth::BluetoothBatteryService& bluetooth,
                       const QList<std::function<QWidget*()>>& addedCards = {}, QWidget* parent = nullptr);

private:
    void rebuild();
    QWidget* batteryCard();
    QWidget* batteryContent(const BatteryInfo& info);
    QWidget* bluetoothCard();

    BatteryService& m_service;
    const Bluetooth::BluetoothBatteryService& m_bluetooth;
    QVBoxLayout* m_layout;
};

} // namespace Features::Battery
