#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>

#include <optional>

namespace Features::AppUpdates {

// The SHA-1 of installed files, kept by path, size and modification time, so
// an AppImage is read whole only when it changed. Safe from several threads;
// blocks while it reads.
class FileDigests {
public:
    // Lower-case hex; nothing when the file cannot be read.
    std::optional<QByteArray> sha1(const QString& path);

private:
    struct Stamp {
        qint64 size = 0;
        QDateTime modified;
        QByteArray digest;
    };
    QMutex m_lock;
    QHash<QString, Stamp> m_cache;
};

} // namespace Features::AppUpdates
