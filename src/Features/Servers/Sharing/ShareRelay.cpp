#include "Features/Servers/Sharing/ShareRelay.h"

#include <QStringList>

// Filled by the build (CMake's TESSARY_*_RELAY_* settings).
#ifndef TESSARY_ANONYMOUS_RELAY_HOST
#define TESSARY_ANONYMOUS_RELAY_HOST "localhost.run"
#endif
#ifndef TESSARY_ANONYMOUS_RELAY_USER
#define TESSARY_ANONYMOUS_RELAY_USER "nokey"
#endif
#ifndef TESSARY_ANONYMOUS_RELAY_DOMAIN
#define TESSARY_ANONYMOUS_RELAY_DOMAIN "lhr.life"
#endif
#ifndef TESSARY_ANONYMOUS_RELAY_PORT
#define TESSARY_ANONYMOUS_RELAY_PORT 80
#endif
#ifndef TESSARY_KEYED_RELAY_PORT
#define TESSARY_KEYED_RELAY_PORT 1
#endif
#ifndef TESSARY_KEYED_RELAY_HOST
#define TESSARY_KEYED_RELAY_HOST "srv.us"
#endif
#ifndef TESSARY_KEYED_RELAY_UNTRUSTED
#define TESSARY_KEYED_RELAY_UNTRUSTED "docs.srv.us,www.srv.us"
#endif

namespace Features::Servers {

QString ShareRelay::destination() const
{
    return provider == ShareProvider::anonymousRelay ? anonymousUser + u'@' + host : host;
}

ShareRelay ShareRelay::built(ShareProvider provider)
{
    if (provider == ShareProvider::anonymousRelay) {
        const QString host = QStringLiteral(TESSARY_ANONYMOUS_RELAY_HOST);
        return {provider, host, host, QStringLiteral(TESSARY_ANONYMOUS_RELAY_USER),
                QStringLiteral(TESSARY_ANONYMOUS_RELAY_DOMAIN), {}, TESSARY_ANONYMOUS_RELAY_PORT};
    }
    const QString host = QStringLiteral(TESSARY_KEYED_RELAY_HOST);
    const QStringList untrusted = QStringLiteral(TESSARY_KEYED_RELAY_UNTRUSTED).split(u',', Qt::SkipEmptyParts);
    return {provider, host, host, {}, host, QSet<QString>(untrusted.cbegin(), untrusted.cend()), TESSARY_KEYED_RELAY_PORT};
}

} // namespace Features::Servers
