#include "Platform/Network/Proxy/LinuxProxySockets.h"

#include "Base/Threads/IdleThreads.h"
#include "Base/Threads/ThreadName.h"
#include "Platform/Network/Proxy/EpollProxyLoop.h"

#include <QThreadPool>

#include <netdb.h>
#include <netinet/in.h>
#include <sys/resource.h>

namespace Platform::Linux {

namespace {

const QString proxyLoopLabel = QStringLiteral("com.tessary.app.proxy");
const QString lookUpLabel = QStringLiteral("com.tessary.app.proxy.resolve");
constexpr int lookUpThreads = 8;

void raiseDescriptorLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace

LinuxProxySockets::LinuxProxySockets() = default;

LinuxProxySockets::~LinuxProxySockets() = default;

std::unique_ptr<ProxyEventLoop> LinuxProxySockets::makeLoop()
{
    std::call_once(m_once, [this] {
        raiseDescriptorLimit();
        m_lookUps = std::make_unique<QThreadPool>();
        m_lookUps->setMaxThreadCount(lookUpThreads);
        Base::giveBackIdleThreads(*m_lookUps);
    });
    QThreadPool* pool = m_lookUps.get();
    return std::make_unique<EpollProxyLoop>(proxyLoopLabel, [pool](std::function<void()> work) {
        pool->start([work = std::move(work)] {
            Base::nameCurrentThread(lookUpLabel);
            work();
        });
    });
}

QList<QByteArray> LinuxProxySockets::resolve(const QString& host)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The resolver would look up only the name before it.
    if (host.contains(QChar(0)))
        return {};
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.toUtf8().constData(), nullptr, &hints, &found) != 0)
        return {};
    QList<QByteArray> addresses;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET6) {
            const auto* six = reinterpret_cast<const sockaddr_in6*>(entry->ai_addr);
            addresses.append(QByteArray(reinterpret_cast<const char*>(&six->sin6_addr), sizeof six->sin6_addr));
        } else if (entry->ai_family == AF_INET) {
            const auto* four = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
            addresses.append(QByteArray(reinterpret_cast<const char*>(&four->sin_addr), sizeof four->sin_addr));
        }
    }
    ::freeaddrinfo(found);
    return addresses;
}

} // namespace Platform::Linux
