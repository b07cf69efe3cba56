#include "Features/SystemMonitor/Page/BatteryCard.h"

#include "Base/Text/FixedDecimals.h"
#include "Features/SystemMonitor/Page/SystemCardText.h"

#include <QFileInfo>
#include <QStringList>

namespace Features::SystemMonitor {

namespace {

using Battery::BatteryInfo;

QString batterySymbol(const std::optional<BatteryInfo>& battery)
{
    if (!battery)
        return QStringLiteral("battery.0percent");
    return battery->isCharging ? QStringLiteral("battery.100percent.bolt") : QStringLiteral("battery.75percent");
}

// A name the system cut short is shown whole from the executable's name.
QString drainDisplayName(const BatteryCard::ProcessDraw& process)
{
    if (!process.executablePath)
        return process.name;
    const QString last = QFileInfo(*process.executablePath).fileName();
    return last.size() > process.name.size() && last.startsWith(process.name) ? last : process.name;
}

} // namespace

std::optional<QString> BatteryCard::stateBadge(const std::optional<BatteryInfo>& battery)
{
    if (!battery)
        return std::nullopt;
    if (battery->isCharging)
        return QStringLiteral("Charging");
    if (battery->powerSource == BatteryInfo::PowerSource::adapter)
        return QStringLiteral("Plugged in");
    return QStringLiteral("On battery");
}

QString BatteryCard::stateLine(const BatteryInfo& battery)
{
    QStringList parts;
    if (const auto time = battery.timeLabel())
        parts.append(*time);
    if (const auto power = battery.powerLabel())
        parts.append(*power);
    if (!parts.isEmpty())
        return parts.join(QStringLiteral(", "));
    if (battery.isCharging)
        return QStringLiteral("Charging");
    if (battery.powerSource == BatteryInfo::PowerSource::battery)
        return QStringLiteral("On battery");
    return battery.percentage < 100 ? QStringLiteral("Plugged in, not charging") : QStringLiteral("Charged");
}

std::optional<SystemCardFace::Caption> BatteryCard::capacityLine(const BatteryInfo& battery)
{
    if (!battery.healthPercentage)
        return std::nullopt;
    const int health = *battery.healthPercentage;
    return SystemCardFace::Caption{QStringLiteral("Capacity %1%").arg(health),
                                   health > 79 ? MonitorTint::secondary : MonitorTint::orange};
}

QString BatteryCard::detailLine(const BatteryInfo& battery)
{
    QString line = battery.cycleCount ? QStringLiteral("%1 cycles").arg(*battery.cycleCount)
                                      : QStringLiteral("Cycles ") + SystemCardText::dash();
    if (battery.temperatureCelsius)
        line += QStringLiteral(", ") + Base::FixedDecimals::text(*battery.temperatureCelsius, 0) + QStringLiteral("°C");
    return line;
}

std::optional<QString> BatteryCard::topDrain(const std::optional<QList<ProcessDraw>>& processes)
{
    if (!processes)
        return std::nullopt;
    const ProcessDraw* top = nullptr;
    for (const ProcessDraw& process : *processes) {
        if (process.hasCounters && (!top || process.watts > top->watts))
            top = &process;
    }
    if (!top || !(top->watts >= 0.1))
        return std::nullopt;
    return QStringLiteral("Most: %1, %2 W").arg(drainDisplayName(*top)).arg(Base::FixedDecimals::text(top->watts, 1));
}

SystemCardFace BatteryCard::face(const Readings& readings)
{
    SystemCardFace face;
    face.title = QStringLiteral("Battery");
    face.symbol = batterySymbol(readings.battery);
    face.badge = stateBadge(readings.battery);
    face.badgeTint = MonitorTint::secondary;
    if (!readings.battery) {
        if (readings.batteryRead) {
            face.figure = SystemCardFace::Figure{QStringLiteral("None"), QString(), SystemCardFace::absenceFigureSize};
            face.captions.emplaceBack(QStringLiteral("This computer has no battery."));
        } else {
            face.figure = SystemCardFace::Figure{SystemCardText::dash(), QString()};
        }
        return face;
    }
    const BatteryInfo& battery = *readings.battery;
    face.figure = SystemCardFace::Figure{QString::number(battery.percentage), QStringLiteral("%")};
    face.graph = SystemCardFace::Graph::bar;
    face.barFraction = battery.percentage / 100.0;
    face.graphTint = battery.percentage < 21 && !battery.isCharging ? MonitorTint::orange : MonitorTint::green;
    face.captions.emplaceBack(stateLine(battery));
    if (const auto capacity = capacityLine(battery))
        face.captions.append(*capacity);
    face.captions.emplaceBack(detailLine(battery));
    if (const auto drain = topDrain(readings.processes))
        face.captions.emplaceBack(*drain);
    return face;
}

} // namespace Features::SystemMonitor
