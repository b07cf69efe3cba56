#include "Features/Ports/ListeningPortCache.h"

#include <QElapsedTimer>

#include <memory>

namespace Features::Ports {

ListeningPortCache::ListeningPortCache(Read read, Elapsed elapsed)
    : m_read(std::move(read))
    , m_elapsed(std::move(elapsed))
{
    if (!m_elapsed) {
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_elapsed = [timer] { return timer->elapsed(); };
    }
}

const QList<ListeningPort>& ListeningPortCache::ports()
{
    const qint64 now = m_elapsed();
    if (!m_readAt || now - *m_readAt >= freshForMs || now < *m_readAt) {
        m_ports = m_read ? m_read() : QList<ListeningPort>{};
        m_readAt = now;
    }
    return m_ports;
}

} // namespace Features::Ports
