#pragma once

#include <QString>

namespace Features::NotchHub {

// Which short messages the pill may show as a level badge: the volume,
// microphone and brightness confirmations, by their symbols.
class NotchBadgeRule {
public:
    static bool isLevelSymbol(const QString& symbol)
    {
        return symbol.startsWith(QLatin1String("speaker")) || symbol.startsWith(QLatin1String("mic"))
               || symbol.startsWith(QLatin1String("sun."));
    }
};

} // namespace Features::NotchHub
