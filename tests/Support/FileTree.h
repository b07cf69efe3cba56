#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A folder of small files that a test lays out, such as a sysfs tree.
class FileTree {
public:
    QString path() const { return m_folder.path(); }
    QString filePath(const QString& relative) const { return m_folder.filePath(relative); }

    // Writes the file, making its folders as needed.
    void write(const QString& relative, const QByteArray& contents) const;
    // Makes `relative` a symbolic link to `target`, which is taken as it is.
    void link(const QString& relative, const QString& target) const;

private:
    QTemporaryDir m_folder;
};
