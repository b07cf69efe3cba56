#pragma once

#include "Features/Servers/Sharing/ShareProvider.h"

#include <QSet>
#include <QString>

namespace Features::Servers {

// One public relay as this build knows it. The two services are a build
// setting; tests point them at a stand-in.
struct ShareRelay {
    ShareProvider provider = ShareProvider::anonymousRelay;
    // The service's host name, which begins every sentence naming it.
    QString displayName;
    QString host;
    // The fixed user of the relay without accounts; empty for the keyed one.
    QString anonymousUser;
    // Addresses it hands out lie under this domain.
    QString addressDomain;
    // Hosts under the domain that are the service's own pages, never a share.
    QSet<QString> untrustedHosts;
    // The port asked for on the relay's side: what each service expects.
    int remotePort = 80;

    // "user@host", or the host alone for the keyed relay.
    QString destination() const;

    // The relays this build was configured with.
    static ShareRelay built(ShareProvider provider);
};

// The two relays a service runs shares through.
struct ShareRelays {
    ShareRelay anonymous = ShareRelay::built(ShareProvider::anonymousRelay);
    ShareRelay keyed = ShareRelay::built(ShareProvider::keyedRelay);

    const ShareRelay& of(ShareProvider provider) const
    {
        return provider == ShareProvider::keyedRelay ? keyed : anonymous;
    }
};

} // namespace Features::Servers
