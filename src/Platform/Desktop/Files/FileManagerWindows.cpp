#include "Platform/Desktop/Files/FileManagerWindows.h"

#include "Base/Files/AbsolutePath.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace Platform::Linux {

namespace {

// Each byte of a path percent-encoded, after "file://localhost".
constexpr qsizetype longestAddress = 3 * Base::AbsolutePath::mostBytes + 32;

std::optional<QString> localFolderOf(const QStringList& locations)
{
    if (locations.isEmpty() || locations.first().size() > longestAddress)
        return std::nullopt;
    const QUrl address(locations.first());
    if (!address.isValid() || !address.isLocalFile())
        return std::nullopt;
    // file://server/share names a folder on another machine, not /server/share
    // here; file://localhost/ is this one.
    if (!address.host().isEmpty() && address.host().compare(u"localhost", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    // "%00" and other control characters name no folder: a file made in it
    // would land where the name stops.
    const QString path = QDir::cleanPath(address.path(QUrl::FullyDecoded));
    if (!Base::AbsolutePath::isPlain(path))
        return std::nullopt;
    return path;
}

bool titleNames(const QString& title, const QString& folder, const QString& home)
{
    const QString name = folder == home ? QStringLiteral("Home") : QFileInfo(folder).fileName();
    if (name.isEmpty())
        return title == folder;
    return title == name || title.startsWith(name + u' ');
}

} // namespace

std::optional<FileManagerWindows> FileManagerWindows::fromReply(const QVariant& value)
{
    QVariant inner = value.canConvert<QDBusVariant>() ? value.value<QDBusVariant>().variant() : value;
    FileManagerWindows windows;
    if (inner.canConvert<QDBusArgument>()) {
        const QDBusArgument argument = inner.value<QDBusArgument>();
        if (argument.currentSignature() != QLatin1String("a{sas}"))
            return std::nullopt;
        argument >> windows.locations;
        return windows;
    }
    if (inner.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = inner.toMap();
    for (auto window = map.cbegin(); window != map.cend(); ++window) {
        if (window.value().typeId() != QMetaType::QStringList)
            return std::nullopt;
        windows.locations.insert(window.key(), window.value().toStringList());
    }
    return windows;
}

std::optional<QString> FileManagerWindows::frontFolder(const std::optional<QString>& activeTitle, const QString& home) const
{
    QStringList folders;
    for (const QStringList& shown : locations) {
        if (const std::optional<QString> folder = localFolderOf(shown))
            folders.append(*folder);
    }
    if (locations.size() == 1)
        return folders.isEmpty() ? std::nullopt : std::optional(folders.first());
    if (!activeTitle)
        return std::nullopt;
    std::optional<QString> named;
    for (const QString& folder : folders) {
        if (!titleNames(*activeTitle, folder, home))
            continue;
        if (named && *named != folder)
            return std::nullopt;
        named = folder;
    }
    return named;
}

} // namespace Platform::Linux
