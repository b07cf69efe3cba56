#pragma once

#include <QString>

namespace Features::Battery {

struct BatteryInfo;

// The texts and the charge colour of the panel's battery card, by value.
class BatteryCardFigures {
public:
    enum class ChargeColour { green, red, orange, accent };

    static QString stateText(const BatteryInfo& info);
    static ChargeColour chargeColour(const BatteryInfo& info);
    // The bar's share of the track, 0...1 whatever the percentage says.
    static double chargeFraction(const BatteryInfo& info);

    static QString cycles(const BatteryInfo& info);
    static QString capacity(const BatteryInfo& info);
    static QString temperature(const BatteryInfo& info);
    static bool showsElectrical(const BatteryInfo& info);
    static QString volts(const BatteryInfo& info);
    static QString amps(const BatteryInfo& info);
    static QString watts(const BatteryInfo& info);
    // "Name, 96 W, 20.0 V", or the label alone; empty when there is no row.
    static QString adapterLine(const BatteryInfo& info);

    static const QString& missing(); // "—"
};

} // namespace Features::Battery
