#include "Support/StoreFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <utime.h>

StoreFolder::StoreFolder(const QString& fileName) : m_fileName(fileName) {}

QString StoreFolder::aside() const
{
    return file() + QStringLiteral(".corrupt-") + QString::number(settingAsideAt().toSecsSinceEpoch());
}

void StoreFolder::takeEveryAsideName() const
{
    for (int attempt = 1; attempt <= 100; ++attempt)
        write(attempt == 1 ? aside() : aside() + u'-' + QString::number(attempt), "taken");
}

QStringList StoreFolder::names() const
{
    return QDir(path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
}

QDateTime StoreFolder::settingAsideAt()
{
    return QDateTime::fromSecsSinceEpoch(1'700'000'000, QTimeZone::utc());
}

void StoreFolder::write(const QString& path, const QByteArray& bytes, int ageSeconds)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << qPrintable(path);
    file.write(bytes);
    file.close();
    if (ageSeconds > 0) {
        const time_t when = time(nullptr) - ageSeconds;
        utimbuf times{when, when};
        ::utime(QFile::encodeName(path).constData(), &times);
    }
}

QByteArray StoreFolder::read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
