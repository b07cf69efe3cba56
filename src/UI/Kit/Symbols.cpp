#include "UI/Kit/Symbols.h"

#include <QFile>
#include <QHash>
#include <QPainter>

namespace UI {

namespace {

// Symbol name to the freedesktop icon-theme name that shows the same thing,
// from the table compiled in as a resource; read once, on the first look-up.
const QHash<QString, QString>& table()
{
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> read;
        QFile file(QStringLiteral(":/UI/Kit/symbols.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return read;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() == 2 && !fields[0].startsWith('#'))
                read.insert(QString::fromLatin1(fields[0]), QString::fromLatin1(fields[1]));
        }
        return read;
    }();
    return names;
}

// Without a desktop session Qt neither looks in the system's icon folders nor
// picks a theme; use the XDG folders and fall back to Adwaita.
void useDesktopIconTheme()
{
    static const bool done = [] {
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
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
    Q_UNUSED(done);
}

QString symbolicName(const QString& name)
{
    const QString theme = table().value(name);
    return theme.isEmpty() ? QString() : theme + QStringLiteral("-symbolic");
}

QIcon placeholder()
{
    QIcon icon;
    for (const int size : {16, 32, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 16.0, size / 16.0);
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(2, 2, 12, 12));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QString Symbols::themeName(const QString& name)
{
    return table().value(name);
}

QIcon Symbols::icon(const QString& name)
{
    useDesktopIconTheme();
    if (const QString symbolic = symbolicName(name); !symbolic.isEmpty() && QIcon::hasThemeIcon(symbolic))
        return QIcon::fromTheme(symbolic);
    if (const QString theme = themeName(name); !theme.isEmpty() && QIcon::hasThemeIcon(theme))
        return QIcon::fromTheme(theme);
    static const QIcon drawn = placeholder();
    return drawn;
}

QIcon Symbols::themeIcon(const QString& themeName)
{
    useDesktopIconTheme();
    return QIcon::hasThemeIcon(themeName) ? QIcon::fromTheme(themeName) : QIcon();
}

QPixmap Symbols::tinted(const QString& name, const QColor& colour, int size, qreal devicePixelRatio)
{
    const QIcon source = icon(name);
    QPixmap pixmap = source.pixmap(QSize(size, size), devicePixelRatio);
    if (!source.name().endsWith(QLatin1String("-symbolic")))
        return pixmap;
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), colour);
    return pixmap;
}

} // namespace UI
