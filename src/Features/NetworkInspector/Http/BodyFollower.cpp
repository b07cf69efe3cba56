#include "Features/NetworkInspector/Http/BodyFollower.h"

#include "Platform/Network/Proxy/ProxyStream.h"

#include <algorithm>
#include <limits>

namespace Features::NetworkInspector {

BodyFollower BodyFollower::ofLength(qint64 length)
{
    BodyFollower follower;
    follower.m_left = std::max<qint64>(length, 0);
    return follower;
}

BodyFollower BodyFollower::chunked()
{
    BodyFollower follower;
    follower.m_chunks.emplace();
    return follower;
}

BodyFollower BodyFollower::untilClose()
{
    return {};
}

std::optional<qsizetype> BodyFollower::take(QByteArrayView bytes)
{
    if (m_left) {
        const qsizetype taken = qsizetype(std::min<qint64>(*m_left, bytes.size()));
        *m_left -= taken;
        return taken;
    }
    if (!m_chunks)
        return bytes.size();
    if (m_chunks->isDone())
        return 0;
    if (m_chunks->isMalformed())
        return std::nullopt;
    const std::optional<qsizetype> end = m_chunks->feed(bytes);
    if (m_chunks->isMalformed())
        return std::nullopt;
    return end.value_or(bytes.size());
}

std::optional<qint64> BodyFollower::unseenRoom() const
{
    if (m_left)
        return *m_left > 0 ? std::optional(*m_left) : std::nullopt;
    if (!m_chunks)
        return std::numeric_limits<qint64>::max();
    const qint64 left = m_chunks->dataLeft();
    return left > Platform::ProxyStream::largestRead ? std::optional(left) : std::nullopt;
}

void BodyFollower::passed(qint64 count)
{
    if (m_left)
        *m_left -= std::min(count, *m_left);
    else if (m_chunks)
        m_chunks->skipData(count);
}

bool BodyFollower::isDone() const
{
    if (m_left)
        return *m_left == 0;
    return m_chunks && m_chunks->isDone();
}

} // namespace Features::NetworkInspector
