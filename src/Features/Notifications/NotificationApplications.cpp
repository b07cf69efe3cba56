#include "Features/Notifications/NotificationApplications.h"

#include "Platform/Applications/ApplicationCatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace Features::Notifications {

namespace {

const QString entrySuffix = QStringLiteral(".desktop");

// Every entry file in the folders, the first of each id only, with the
// subfolders whose entries' ids start with the subfolder's name and "-".
QStringList notificationEntryFiles(Platform::ApplicationCatalogue& catalogue)
{
    QStringList files;
    QSet<QString> ids;
    auto take = [&](const QString& folder, const QString& prefix) {
        const QFileInfoList found = QDir(folder).entryInfoList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
        for (const QFileInfo& file : found) {
            const QString id = prefix + file.fileName();
            if (ids.contains(id))
                continue;
            ids.insert(id);
            files.append(file.filePath());
        }
    };
    for (const QString& root : catalogue.folders()) {
        take(root, {});
        const QFileInfoList subfolders = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& folder : subfolders)
            take(folder.filePath(), folder.fileName() + QLatin1Char('-'));
    }
    return files;
}

} // namespace

std::optional<QString> NotificationApplications::entryNamed(Platform::ApplicationCatalogue& catalogue, const QString& name)
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return std::nullopt;
    for (const QString& file : notificationEntryFiles(catalogue)) {
        if (catalogue.displayName(file) == name)
            return file;
    }
    return std::nullopt;
}

std::optional<QString> NotificationApplications::entryWithId(Platform::ApplicationCatalogue& catalogue, const QString& id)
{
    static const QRegularExpression plainId(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]{0,254}$"));
    if (!plainId.match(id).hasMatch())
        return std::nullopt;
    const QString fileName = id + entrySuffix;
    for (const QString& root : catalogue.folders()) {
        const QString file = QDir(root).filePath(fileName);
        if (QFileInfo(file).isFile())
            return file;
    }
    return std::nullopt;
}

std::optional<QString> NotificationApplications::iconName(const QString& entryFile)
{
    // Entries are small; one larger than this is not one to trust.
    constexpr qint64 largestEntry = 1024 * 1024;
    QFile file(entryFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return iconNameIn(file.read(largestEntry));
}

std::optional<QString> NotificationApplications::iconNameIn(const QByteArray& entry)
{
    bool inEntryGroup = false;
    const QByteArrayView bytes(entry);
    for (qsizetype from = 0; from < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line = bytes.sliced(from, end - from).trimmed();
        from = end + 1;
        if (line.startsWith('[')) {
            inEntryGroup = line == "[Desktop Entry]";
            continue;
        }
        if (inEntryGroup && line.startsWith("Icon=")) {
            const QString icon = QString::fromUtf8(line.sliced(5)).trimmed();
            return icon.isEmpty() ? std::nullopt : std::optional(icon);
        }
    }
    return std::nullopt;
}

} // namespace Features::Notifications
