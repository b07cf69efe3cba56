#include "Platform/Search/LocateOutput.h"

#include <QFile>

namespace Platform::Linux {

QStringList LocateOutput::take(const QByteArray& chunk)
{
    QStringList paths;
    qsizetype start = 0;
    while (start < chunk.size()) {
        const qsizetype end = chunk.indexOf('\0', start);
        if (end < 0) {
            if (!m_overlong)
                m_pending += chunk.mid(start);
            if (m_pending.size() > longestRecord) {
                m_pending.clear();
                m_overlong = true;
            }
            break;
        }
        QByteArray record = m_pending + chunk.mid(start, end - start);
        m_pending.clear();
        if (!m_overlong)
            complete(std::move(record), paths);
        m_overlong = false;
        start = end + 1;
    }
    return paths;
}

QStringList LocateOutput::finish()
{
    QStringList paths;
    if (!m_overlong)
        complete(std::exchange(m_pending, {}), paths);
    m_pending.clear();
    m_overlong = false;
    return paths;
}

void LocateOutput::complete(QByteArray record, QStringList& paths)
{
    // Only absolute paths are the index's; anything else is not a file name.
    if (record.size() > longestRecord || !record.startsWith('/'))
        return;
    paths.append(QFile::decodeName(record));
}

} // namespace Platform::Linux
