#include "UI/Symbols.h"

#include <QHash>

namespace {

const QHash<QString, QString>& table()
{
    static const QHash<QString, QString> names{
        {QStringLiteral("accessibility"), QStringLiteral("preferences-desktop-accessibility")},
        {QStringLiteral("rectangle.dashed.badge.record"), QStringLiteral("media-record")},
        {QStringLiteral("gearshape.2"), QStringLiteral("preferences-system")},
        {QStringLiteral("location.fill"), QStringLiteral("mark-location")},
        {QStringLiteral("person.crop.circle"), QStringLiteral("avatar-default")},
        {QStringLiteral("camera.fill"), QStringLiteral("camera-web")},
        {QStringLiteral("externaldrive.fill"), QStringLiteral("drive-harddisk")},
        {QStringLiteral("hand.raised.fill"), QStringLiteral("dialog-warning")},
        {QStringLiteral("lock.shield"), QStringLiteral("security-high")},
    };
    return names;
}

} // namespace

QString Symbols::themeName(const QString& symbol)
{
    return table().value(symbol);
}

QIcon Symbols::icon(const QString& symbol)
{
    const QString name = themeName(symbol);
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}
