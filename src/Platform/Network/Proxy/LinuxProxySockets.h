#pragma once

#include "Platform/Network/Proxy/ProxySockets.h"

#include <memory>
#include <mutex>

class QThreadPool;

namespace Platform::Linux {

// Epoll loops, and name look-ups through getaddrinfo on a pool of eight
// threads ("com.tessary.app.proxy.resolve") made on first use. Making the
// first loop raises the soft limit of open descriptors to the hard one: a
// proxy holds two per connection.
class LinuxProxySockets : public ProxySockets {
public:
    LinuxProxySockets();
    ~LinuxProxySockets() override;

    std::unique_ptr<ProxyEventLoop> makeLoop() override;
    QList<QByteArray> resolve(const QString& host) override;

private:
    std::once_flag m_once;
    std::unique_ptr<QThreadPool> m_lookUps;
};

} // namespace Platform::Linux
