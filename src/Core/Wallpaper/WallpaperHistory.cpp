#include "Core/Wallpaper/WallpaperHistory.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Core {

namespace {

const QString previousMember = QStringLiteral("previous");
const QString pathMember = QStringLiteral("path");
const QString isFolderMember = QStringLiteral("isFolder");
const QString desktopMember = QStringLiteral("desktop");

std::optional<WallpaperHistory::Entry> decodedEntry(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    const QJsonValue path = object.value(pathMember);
    const QJsonValue isFolder = object.value(isFolderMember);
    if (!value.isObject() || !path.isString() || !isFolder.isBool())
        return std::nullopt;
    WallpaperHistory::Entry entry{path.toString(), isFolder.toBool(), {}};
    const QJsonObject desktop = object.value(desktopMember).toObject();
    for (auto it = desktop.constBegin(); it != desktop.constEnd(); ++it) {
        if (it->isString())
            entry.desktop.insert(it.key(), it->toString());
    }
    return entry;
}

} // namespace

WallpaperHistory::Plan WallpaperHistory::restorePlan(const QStringList& screens) const
{
    Plan plan;
    for (const QString& screen : screens) {
        const auto found = previous.constFind(screen);
        if (found == previous.cend())
            continue;
        if (found->isFolder)
            plan.dynamic.append(screen);
        else
            plan.pictures.insert(screen, *found);
    }
    return plan;
}

void WallpaperHistory::adoptLegacy(const QMap<QString, QString>& legacy,
                                   const std::function<std::optional<QString>(const QString&)>& identifier,
                                   const std::function<bool(const QString&)>& isFolder)
{
    if (!previous.isEmpty())
        return;
    for (auto it = legacy.cbegin(); it != legacy.cend(); ++it)
        previous.insert(identifier(it.key()).value_or(it.key()), Entry{it.value(), isFolder(it.value()), {}});
}

std::optional<WallpaperHistory> WallpaperHistory::decode(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    const QJsonValue screens = document.object().value(previousMember);
    if (error.error != QJsonParseError::NoError || !document.isObject() || !screens.isObject())
        return std::nullopt;
    WallpaperHistory history;
    const QJsonObject object = screens.toObject();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const auto entry = decodedEntry(*it);
        if (!entry)
            return std::nullopt;
        history.previous.insert(it.key(), *entry);
    }
    return history;
}

QByteArray WallpaperHistory::encode() const
{
    QJsonObject screens;
    for (auto it = previous.cbegin(); it != previous.cend(); ++it) {
        QJsonObject entry{{pathMember, it->path}, {isFolderMember, it->isFolder}};
        if (!it->desktop.isEmpty()) {
            QJsonObject desktop;
            for (auto value = it->desktop.cbegin(); value != it->desktop.cend(); ++value)
                desktop.insert(value.key(), value.value());
            entry.insert(desktopMember, desktop);
        }
        screens.insert(it.key(), entry);
    }
    return QJsonDocument(QJsonObject{{previousMember, screens}}).toJson(QJsonDocument::Compact);
}

} // namespace Core
