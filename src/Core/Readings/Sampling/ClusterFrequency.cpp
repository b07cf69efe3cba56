#include "Core/Readings/Sampling/ClusterFrequency.h"

#include "Base/Text/FixedDecimals.h"

namespace Core {

QString ClusterFrequency::label() const
{
    if (megahertz >= 1000)
        return Base::FixedDecimals::text(megahertz / 1000, 2) + QStringLiteral(" GHz");
    return Base::FixedDecimals::text(megahertz, 0) + QStringLiteral(" MHz");
}

} // namespace Core
