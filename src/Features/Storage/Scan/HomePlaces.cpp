#include "Features/Storage/Scan/HomePlaces.h"

#include <QDir>

namespace Features::Storage {

namespace {

QString absoluteFolderFromEnvironment(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty() || QDir::isRelativePath(value))
        return fallback;
    return QDir::cleanPath(value);
}

} // namespace

HomePlaces HomePlaces::under(const QString& home)
{
    const QString root = QDir::cleanPath(home);
    return {root, root + QStringLiteral("/.cache"), root + QStringLiteral("/.local/share"),
        root + QStringLiteral("/.config")};
}

HomePlaces HomePlaces::current()
{
    HomePlaces places = under(QDir::homePath());
    places.cache = absoluteFolderFromEnvironment("XDG_CACHE_HOME", places.cache);
    places.data = absoluteFolderFromEnvironment("XDG_DATA_HOME", places.data);
    places.config = absoluteFolderFromEnvironment("XDG_CONFIG_HOME", places.config);
    return places;
}

} // namespace Features::Storage
