#include "Features/Uninstaller/LeftoverPlaces.h"

#include <QDir>

namespace Features::Uninstaller {

namespace {

QString baseFolder(const QProcessEnvironment& environment, const QString& variable, const QString& fallback)
{
    const QString value = environment.value(variable);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : fallback;
}

} // namespace

LeftoverPlaces LeftoverPlaces::forHome(const QString& home, const QProcessEnvironment& environment)
{
    const QString root = QDir::cleanPath(home);
    return {
        root,
        baseFolder(environment, QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/.local/share")),
        baseFolder(environment, QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/.cache")),
        baseFolder(environment, QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/.config")),
        baseFolder(environment, QStringLiteral("XDG_STATE_HOME"), root + QStringLiteral("/.local/state")),
    };
}

} // namespace Features::Uninstaller
