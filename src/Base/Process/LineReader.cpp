#include "Base/Process/LineReader.h"

namespace Base {

LineReader::LineReader(qsizetype maxBytes, Test isDone)
    : m_maxBytes(maxBytes)
    , m_isDone(std::move(isDone))
{
}

bool LineReader::take(const QByteArray& chunk)
{
    m_bytes += chunk.size();
    if (m_bytes > m_maxBytes)
        return true;
    m_pending += chunk;
    qsizetype start = 0;
    for (qsizetype feed = m_pending.indexOf('\n'); feed >= 0; feed = m_pending.indexOf('\n', start)) {
        const QByteArray line = m_pending.mid(start, feed - start);
        start = feed + 1;
        if (line.isEmpty())
            continue;
        m_lines.append(line);
        if (m_isDone && m_isDone(line)) {
            m_done = true;
            m_pending.remove(0, start);
            return true;
        }
    }
    m_pending.remove(0, start);
    return false;
}

} // namespace Base
