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

OriginSlots::OriginSlots(int perOrigin)
    : m_perOrigin(std::max(perOrigin, 1))
{
}

bool OriginSlots::take(const QString& origin, const void* owner, Granted granted)
{
    Origin& entry = m_origins[origin];
    if (entry.held < m_perOrigin && entry.waiting.empty()) {
        ++entry.held;
        return true;
    }
    entry.waiting.push_back({owner, std::move(granted)});
    return false;
}

void OriginSlots::giveBack(const QString& origin, const void* owner)
{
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
