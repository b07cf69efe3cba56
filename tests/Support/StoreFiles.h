#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Reading and planting store files in the storage tests.
inline QByteArray readStoreFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeStoreFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

#include <sys/stat.h>

// The permission bits of a file, or -1 when it cannot be looked at.
inline int storeFileMode(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}
