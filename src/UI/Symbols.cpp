#include "UI/Symbols.h"

#include <QHash>
#include <QPainter>

namespace {

const QHash<QString, QString>& table()
{
    static const QHash<QString, QString> names{
        {QStringLiteral("cpu"), QStringLiteral("computer-symbolic")},
        {QStringLiteral("list.bullet.rectangle"), QStringLiteral("view-list-bullet-symbolic")},
        {QStringLiteral("stethoscope"), QStringLiteral("dialog-information-symbolic")},
        {QStringLiteral("square.grid.2x2"), QStringLiteral("view-grid-symbolic")},
        {QStringLiteral("sparkles.rectangle.stack"), QStringLiteral("edit-clear-all-symbolic")},
        {QStringLiteral("doc.on.doc"), QStringLiteral("edit-copy-symbolic")},
        {QStringLiteral("square.stack.3d.up"), QStringLiteral("view-app-grid-symbolic")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("edit-find-symbolic")},
        {QStringLiteral("arrow.down.right.and.arrow.up.left"), QStringLiteral("zoom-out-symbolic")},
        {QStringLiteral("clock.arrow.circlepath"), QStringLiteral("document-open-recent-symbolic")},
        {QStringLiteral("terminal"), QStringLiteral("utilities-terminal-symbolic")},
        {QStringLiteral("mug"), QStringLiteral("package-x-generic-symbolic")},
        {QStringLiteral("server.rack"), QStringLiteral("network-server-symbolic")},
        {QStringLiteral("network"), QStringLiteral("network-workgroup-symbolic")},
        {QStringLiteral("sparkles"), QStringLiteral("starred-symbolic")},
        {QStringLiteral("speedometer"), QStringLiteral("power-profile-performance-symbolic")},
        {QStringLiteral("gearshape.2"), QStringLiteral("system-run-symbolic")},
        {QStringLiteral("text.append"), QStringLiteral("insert-text-symbolic")},
        {QStringLiteral("gearshape"), QStringLiteral("preferences-system-symbolic")},
        {QStringLiteral("arrow.clockwise"), QStringLiteral("view-refresh-symbolic")},
        {QStringLiteral("sidebar.left"), QStringLiteral("view-dual-symbolic")},
    };
    return names;
}

// A plain ring, so that a symbol the theme lacks still takes its place.
QIcon placeholder()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 3));
    painter.drawEllipse(QRectF(5, 5, 22, 22));
    return QIcon(pixmap);
}

// Without a desktop session Qt neither looks in the system's icon folders nor
// picks a theme; use the XDG folders and fall back to Adwaita.
void useDesktopIconTheme()
{
    QStringList paths = QIcon::themeSearchPaths();
    QString dataDirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& folder : dataDirs.split(u':', Qt::SkipEmptyParts)) {
        const QString icons = folder + QStringLiteral("/icons");
        if (!paths.contains(icons))
            paths.append(icons);
    }
    QIcon::setThemeSearchPaths(paths);
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}

} // namespace

QString Symbols::themeName(const QString& name)
{
    return table().value(name);
}

QIcon Symbols::icon(const QString& name)
{
    static const bool themed = (useDesktopIconTheme(), true);
    Q_UNUSED(themed);
    const QString theme = themeName(name);
    if (!theme.isEmpty() && QIcon::hasThemeIcon(theme))
        return QIcon::fromTheme(theme);
    return placeholder();
}

QPixmap Symbols::tinted(const QString& name, const QColor& colour, int size)
{
    QPixmap pixmap = icon(name).pixmap(size, size);
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), colour);
    return pixmap;
}
