#include "Features/Battery/PowerAdapterInfo.h"

#include "Base/Text/FixedDecimals.h"

#include <QStringList>

namespace Features::Battery {

std::optional<QString> PowerAdapterInfo::label() const
{
    if (!watts && !volts)
        return std::nullopt;
    QStringList parts;
    if (watts)
        parts.append(QString::number(*watts) + QStringLiteral(" W"));
    if (volts)
        parts.append(Base::FixedDecimals::text(*volts, 1) + QStringLiteral(" V"));
    return parts.join(QStringLiteral(", "));
}

} // namespace Features::Battery
