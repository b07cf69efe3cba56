#include "Features/Disks/DiskHealth.h"

#include "Base/Text/FixedDecimals.h"

#include <cmath>

namespace Features::Disks {

std::optional<QString> DiskHealth::concern() const
{
    if (criticalWarning != 0) {
        return source == Source::nvme ? QStringLiteral("The drive reports a critical warning")
                                      : QStringLiteral("The drive has failed its own SMART check");
    }
    if (availableSpare && availableSpareThreshold && *availableSpare <= *availableSpareThreshold)
        return QStringLiteral("Spare blocks are running out");
    if (mediaErrors && *mediaErrors > 0) {
        return *mediaErrors == 1 ? QStringLiteral("1 media error")
                                 : QString::number(*mediaErrors) + QStringLiteral(" media errors");
    }
    return std::nullopt;
}

QStringList DiskHealth::details() const
{
    QStringList phrases;
    if (percentageUsed) {
        QString wear = QStringLiteral("Wear ") + QString::number(*percentageUsed) + u'%';
        if (availableSpare)
            wear += QStringLiteral(", spare ") + QString::number(*availableSpare) + u'%';
        phrases.append(wear);
    }
    if (temperatureCelsius)
        phrases.append(QStringLiteral("Temperature %1°C").arg(Base::FixedDecimals::text(*temperatureCelsius, 0)));
    if (powerOnHours)
        phrases.append(QStringLiteral("Powered on for ") + QString::number(*powerOnHours) + QStringLiteral(" hours"));
    const QString shutdowns = unsafeShutdowns ? QString::number(*unsafeShutdowns) + QStringLiteral(" unsafe shutdowns") : QString();
    const QString errors = mediaErrors ? QString::number(*mediaErrors) + QStringLiteral(" media errors") : QString();
    if (!shutdowns.isEmpty() && !errors.isEmpty())
        phrases.append(shutdowns + QStringLiteral(", ") + errors);
    else if (!shutdowns.isEmpty() || !errors.isEmpty())
        phrases.append(shutdowns + errors);
    return phrases;
}

} // namespace Features::Disks
