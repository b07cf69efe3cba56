#include "Platform/Desktop/AddressOpener.h"

namespace Platform {

QString AddressOpener::schemeOf(const QString& address)
{
    const qsizetype colon = address.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return {};
    const QString scheme = address.left(colon).toLower();
    if (!scheme.at(0).isLetter())
        return {};
    for (const QChar c : scheme) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-' || c == u'.';
        if (!allowed)
            return {};
    }
    return scheme;
}

} // namespace Platform
