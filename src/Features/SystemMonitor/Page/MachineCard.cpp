#include "Features/SystemMonitor/Page/MachineCard.h"

#include "Base/Text/ByteFormatting.h"
#include "Base/Text/MinuteClock.h"
#include "Features/SystemMonitor/Page/SystemCardText.h"
#include "Core/Readings/Sampling/UptimeReader.h"

#include <cmath>

namespace Features::SystemMonitor {

void MachineCard::setBadge(SystemCardFace& face, const std::optional<Health>& health)
{
    face.badgeTint = MonitorTint::secondary;
    if (!health)
        return;
    if (health->isRunning) {
        face.badge = QStringLiteral("Checking");
        return;
    }
    if (!health->reviewable)
        return;
    const int count = *health->reviewable;
    face.badge = count == 0 ? QStringLiteral("All good") : QStringLiteral("%1 to review").arg(count);
    face.badgeTint = count == 0 ? MonitorTint::green : MonitorTint::orange;
}

QString MachineCard::startedLine(const QDateTime& bootedAt, const QLocale& locale)
{
    const QDateTime local = bootedAt.toLocalTime();
    return QStringLiteral("Started ") + locale.toString(local.date(), QStringLiteral("d MMM")) + QStringLiteral(", ")
           + locale.toString(local.time(), Base::minuteClockFormat(locale));
}

SystemCardFace MachineCard::face(const Readings& readings, const QLocale& locale)
{
    const Core::MachineFacts& machine = readings.machine;
    SystemCardFace face;
    face.title = QStringLiteral("This computer");
    face.symbol = QStringLiteral("desktopcomputer");
    setBadge(face, readings.health);
    face.heading = machine.chip.value_or(QStringLiteral("Computer"));
    if (machine.memoryBytes)
        face.chips.append(Base::ByteFormatting::memorySize(*machine.memoryBytes));
    face.chips.append(machine.operatingSystem);
    face.chipsHelp = machine.modelIdentifier.value_or(QString());
    const bool knownUptime = readings.uptime && std::isfinite(*readings.uptime);
    face.captions.emplaceBack(QStringLiteral("Up ")
                              + (knownUptime ? Core::UptimeReader::describe(*readings.uptime) : SystemCardText::dash()));
    if (machine.bootedAt)
        face.captions.emplaceBack(startedLine(*machine.bootedAt, locale));
    const bool hasReport = readings.health && readings.health->reviewable;
    face.healthButtons = SystemCardFace::HealthButtons{
        hasReport ? QStringLiteral("Check Again") : QStringLiteral("Run Health Check"),
        readings.health && !readings.health->isRunning};
    return face;
}

} // namespace Features::SystemMonitor
