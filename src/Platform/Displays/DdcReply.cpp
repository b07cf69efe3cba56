#include "Platform/Displays/DdcReply.h"

namespace Platform {

std::optional<DdcLevel> DdcReply::level(uint8_t askedCode, bool requireSupported) const
{
    if (code != askedCode)
        return std::nullopt;
    if (requireSupported && result != 0)
        return std::nullopt;
    if (maximum == 0 || current > maximum)
        return std::nullopt;
    return DdcLevel{current, maximum};
}

} // namespace Platform
