#include "Features/NetworkInspector/Proxy/OriginSlots.h"

#include "Platform/Network/Sockets/SocketEndpoint.h"

#include <algorithm>

namespace Features::NetworkInspector {

QString OriginSlots::originAt(const QByteArray& address, quint16 port)
{
    static const QByteArray mappedPrefix = QByteArray(10, '\0') + QByteArray(2, '\xff');
    const bool mapped = address.size() == 16 && address.startsWith(mappedPrefix);
    const Platform::SocketEndpoint endpoint{mapped ? address.sliced(12) : address, port};
    return endpoint.addressText() + u' ' + QString::number(port);
}

OriginSlots::OriginSlots(int perOrigin, int idleLimit)
    : m_perOrigin(std::max(perOrigin, 1))
    , m_idleLimit(std::max(idleLimit, 0))
{
}

bool OriginSlots::take(const QString& origin, const void* owner, Granted granted)
{
    Origin& entry = m_origins[origin];
    if (entry.held < m_perOrigin && entry.waiting.empty()) {
        ++entry.held;
        return true;
    }
    // An idle connection's slot passes straight to the request.
    const auto idle = std::find_if(m_idle.begin(), m_idle.end(), [&origin](const Idle& each) { return each.origin == origin; });
    if (idle != m_idle.end()) {
        const Closed closed = std::move(idle->closed);
        m_idle.erase(idle);
        closed();
        return true;
    }
    entry.waiting.push_back({owner, std::move(granted)});
    return false;
}

bool OriginSlots::park(const QString& origin, const void* owner, Closed closed)
{
    const auto found = m_origins.find(origin);
    if (m_idleLimit == 0 || found == m_origins.end() || !found->second.waiting.empty())
        return false;
    m_idle.push_back({origin, owner, std::move(closed)});
    if (int(m_idle.size()) > m_idleLimit) {
        Idle oldest = std::move(m_idle.front());
        m_idle.pop_front();
        giveBack(oldest.origin, oldest.owner);
        oldest.closed();
    }
    return true;
}

bool OriginSlots::unpark(const void* owner)
{
    const auto idle = std::find_if(m_idle.begin(), m_idle.end(), [owner](const Idle& each) { return each.owner == owner; });
    if (idle == m_idle.end())
        return false;
    m_idle.erase(idle);
    return true;
}

void OriginSlots::giveBack(const QString& origin, const void* owner)
{
    unpark(owner);
    const auto found = m_origins.find(origin);
    if (found == m_origins.end())
        return;
    Origin& entry = found->second;
    const auto waiting = std::find_if(entry.waiting.begin(), entry.waiting.end(),
                                      [owner](const Waiting& entry) { return entry.owner == owner; });
    Granted handedOn;
    if (waiting != entry.waiting.end()) {
        entry.waiting.erase(waiting);
    } else if (!entry.waiting.empty()) {
        // The freed slot passes straight to the oldest waiting.
        handedOn = std::move(entry.waiting.front().granted);
        entry.waiting.pop_front();
    } else {
        --entry.held;
    }
    if (entry.held == 0 && entry.waiting.empty())
        m_origins.erase(found);
    // Last: what it runs may take or give back entry itself.
    if (handedOn)
        handedOn();
}

int OriginSlots::held(const QString& origin) const
{
    const auto found = m_origins.find(origin);
    return found == m_origins.end() ? 0 : found->second.held;
}

int OriginSlots::waiting(const QString& origin) const
{
    const auto found = m_origins.find(origin);
    return found == m_origins.end() ? 0 : int(found->second.waiting.size());
}

} // namespace Features::NetworkInspector
