#include "Features/AppUpdates/FileDigests.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

namespace Features::AppUpdates {

std::optional<QByteArray> FileDigests::sha1(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    {
        QMutexLocker locker(&m_lock);
        const auto found = m_cache.constFind(path);
        if (found != m_cache.cend() && found->size == info.size() && found->modified == info.lastModified())
            return found->digest;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return std::nullopt;
    const QByteArray digest = hash.result().toHex();
    QMutexLocker locker(&m_lock);
    m_cache.insert(path, {info.size(), info.lastModified(), digest});
    return digest;
}

} // namespace Features::AppUpdates
