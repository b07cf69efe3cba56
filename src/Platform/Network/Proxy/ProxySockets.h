#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace Platform {

class ProxyEventLoop;

// The local proxy's sockets: a loop per proxy server, and name look-ups.
class ProxySockets {
public:
    virtual ~ProxySockets() = default;

    virtual std::unique_ptr<ProxyEventLoop> makeLoop() = 0;
    // Blocking: the addresses `host` resolves to, in the order to try them;
    // empty when it does not resolve.
    virtual QList<QByteArray> resolve(const QString& host) = 0;
};

} // namespace Platform
