#include "Features/NetworkInspector/Http/HeadEndScanner.h"

#include <algorithm>

namespace Features::NetworkInspector {

bool HeadEndScanner::grew(QByteArrayView buffer)
{
    if (m_strict)
        return false;
    const qsizetype from = std::max<qsizetype>(m_scanned - 3, 0);
    m_scanned = buffer.size();
    if (buffer.sliced(from).indexOf(QByteArrayView("\r\n\r\n")) >= 0) {
        m_strict = true;
        return true;
    }
    if (m_loose || buffer.sliced(from).indexOf(QByteArrayView("\n\n")) < 0)
        return false;
    m_loose = true;
    return true;
}

} // namespace Features::NetworkInspector
