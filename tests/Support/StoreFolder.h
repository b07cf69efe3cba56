#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A fresh folder in place of the support folder of one store: the store's
// file is planted there and read back. A store given `settingAsideAt` as its
// clock sets an unreadable file aside as `aside()`.
class StoreFolder {
public:
    explicit StoreFolder(const QString& fileName);

    QString path() const { return m_folder.path(); }
    QString filePath(const QString& name) const { return m_folder.filePath(name); }
    QString file() const { return m_folder.filePath(m_fileName); }
    QString aside() const;
    // Every entry of the folder but hidden ones.
    QStringList names() const;

    void plant(const QByteArray& bytes) const { write(file(), bytes); }
    // Every name the store tries for setting its file aside is taken.
    void takeEveryAsideName() const;

    static QDateTime settingAsideAt();
    // Writes `bytes`, making the folders, and dates the file `ageSeconds` back.
    static void write(const QString& path, const QByteArray& bytes, int ageSeconds = 0);
    // Empty when there is no such file.
    static QByteArray read(const QString& path);

private:
    QTemporaryDir m_folder;
    QString m_fileName;
};
