#pragma once

#include "Features/Servers/Sharing/ShareRelay.h"

// Two relays under test domains, in place of the build's services.
inline Features::Servers::ShareRelays testRelays()
{
    using Features::Servers::ShareProvider;
    return {
        {ShareProvider::anonymousRelay, QStringLiteral("open.test"), QStringLiteral("open.test"),
         QStringLiteral("anon"), QStringLiteral("share.test"), {}, 80},
        {ShareProvider::keyedRelay, QStringLiteral("keys.test"), QStringLiteral("keys.test"), {},
         QStringLiteral("keys.test"), {QStringLiteral("docs.keys.test"), QStringLiteral("www.keys.test")}, 1},
    };
}
