#include "UI/Kit/Symbols.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace UI {

namespace {

// Symbol name to the freedesktop icon-theme names that show the same thing,
// the first choice first, from the table compiled in as a resource; read
// once, on the first look-up.
const QHash<QString, QStringList>& table()
{
    static const QHash<QString, QStringList> names = [] {
        QHash<QString, QStringList> read;
        QFile file(QStringLiteral(":/UI/Kit/symbols.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return read;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() < 2 || fields[0].startsWith('#'))
                continue;
            QStringList themeNames;
            for (qsizetype index = 1; index < fields.size(); ++index)
                themeNames.append(QString::fromLatin1(fields[index]));
            read.insert(QString::fromLatin1(fields[0]), themeNames);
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

// Whether the icon shows a figure at 16 pixels: a drawing Qt cannot render
// (an SVG made of masks) comes out as nothing or as the whole square inked.
bool drawsAFigure(const QIcon& icon)
{
    const QImage picture = icon.pixmap(16).toImage();
    QRect drawn;
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 64) {
                drawn |= QRect(x, y, 1, 1);
                ++inked;
            }
    const int area = picture.width() * picture.height();
    return !drawn.isEmpty() && !(drawn == picture.rect() && inked * 10 >= area * 9);
}

// The theme's icon of one theme name: its one-colour form before its
// full-colour one; null where the theme has neither.
QIcon themeFormOf(const QString& theme)
{
    for (const QString& form : {theme + QStringLiteral("-symbolic"), theme})
        if (QIcon::hasThemeIcon(form))
            return QIcon::fromTheme(form);
    return {};
}

// The theme's icon for a symbol: its theme name's; where it has more than
// one, the first the theme has that draws, else the first it has. Null
// where the theme has none.
QIcon themeIconOf(const QString& name)
{
    const QStringList themeNames = table().value(name);
    if (themeNames.size() < 2)
        return themeNames.isEmpty() ? QIcon() : themeFormOf(themeNames.first());
    // Drawn to be told apart once for each icon theme, not at every look-up.
    static QHash<QString, QIcon> chosen;
    const QString key = QIcon::themeName() + u'\n' + name;
    if (const auto known = chosen.constFind(key); known != chosen.cend())
        return *known;
    QList<QIcon> candidates;
    for (const QString& theme : themeNames)
        if (const QIcon icon = themeFormOf(theme); !icon.isNull())
            candidates.append(icon);
    const auto drawing = std::find_if(candidates.cbegin(), candidates.cend(), drawsAFigure);
    const QIcon icon = drawing != candidates.cend() ? *drawing : candidates.value(0);
    chosen.insert(key, icon);
    return icon;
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
    const QStringList themeNames = table().value(name);
    if (themeNames.size() < 2)
        return themeNames.value(0);
    useDesktopIconTheme();
    QString shown = themeIconOf(name).name();
    if (shown.endsWith(QLatin1String("-symbolic")))
        shown.chop(int(qstrlen("-symbolic")));
    return shown.isEmpty() ? themeNames.first() : shown;
}

QIcon Symbols::icon(const QString& name)
{
    useDesktopIconTheme();
    if (const QIcon themed = themeIconOf(name); !themed.isNull())
        return themed;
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
