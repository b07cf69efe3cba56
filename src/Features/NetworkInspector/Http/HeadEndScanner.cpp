#include "Features/NetworkInspector/Http/HeadEndScanner.h"

namespace Features::NetworkInspector {

bool HeadEndScanner::grew(QByteArrayView buffer)
{
    if (m_end)
        return false;
    for (; m_scanned < buffer.size(); ++m_scanned) {
        const char byte = buffer[m_scanned];
        if (byte == '\n') {
            if (m_line == Line::text) {
                m_sawText = true;
            } else if (m_sawText) {
                m_end = m_scanned + 1;
                m_scanned = buffer.size();
                return true;
            }
            m_line = Line::empty;
        } else {
            m_line = byte == '\r' && m_line == Line::empty ? Line::carriageReturn : Line::text;
        }
    }
    return false;
}

} // namespace Features::NetworkInspector
