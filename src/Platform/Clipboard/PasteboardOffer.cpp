#include "Platform/Clipboard/PasteboardOffer.h"

namespace Platform {

bool PasteboardOffer::holdsImage() const
{
    for (const QString& type : types) {
        if (type.startsWith(QLatin1String("image/")))
            return true;
    }
    return false;
}

bool PasteboardOffer::holdsText() const
{
    return types.contains(QLatin1String("text/plain")) || types.contains(QLatin1String("text/plain;charset=utf-8"));
}

} // namespace Platform
