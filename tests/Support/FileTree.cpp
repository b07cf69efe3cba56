#include "Support/FileTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

void FileTree::write(const QString& relative, const QByteArray& contents) const
{
    const QString path = filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(contents);
}

void FileTree::link(const QString& relative, const QString& target) const
{
    const QString path = filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile::link(target, path);
}
