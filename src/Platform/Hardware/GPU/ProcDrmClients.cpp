#include "Platform/Hardware/GPU/ProcDrmClients.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace Platform::Linux {

QList<DrmClientTimes> ProcDrmClients::of(const QByteArray& procRoot, qint32 pid)
{
    const QString process = QFile::decodeName(procRoot) + u'/' + QString::number(pid);
    QList<DrmClientTimes> clients;
    const QDir descriptors(process + QStringLiteral("/fd"));
    for (const QString& fd : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (!QFile::symLinkTarget(descriptors.filePath(fd)).startsWith(QStringLiteral("/dev/dri/")))
            continue;
        QFile info(process + QStringLiteral("/fdinfo/") + fd);
        if (!info.open(QIODevice::ReadOnly))
            continue;
        const auto times = DrmClientTimes::parse(info.read(largestFdinfo));
        if (!times)
            continue;
        const bool known = std::any_of(clients.cbegin(), clients.cend(),
                                       [&times](const DrmClientTimes& each) { return each.client == times->client; });
        if (!known)
            clients.append(*times);
    }
    return clients;
}

} // namespace Platform::Linux
