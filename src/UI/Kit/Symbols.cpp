#include "UI/Kit/Symbols.h"

#include <QByteArrayView>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <optional>
#include <vector>

namespace UI {

namespace {

// Symbol name to the freedesktop icon-theme names that show the same thing,
// the first choice first, from the table compiled in as a resource; read
// once, on the first look-up, into two blocks: its lines, cut to their
// fields, and their starts in symbol order. Made while the first window is
// built, and kept for the process, it must not be some nine hundred small
// blocks spread among the window's, each holding a page of the heap after
// the window has gone.
class SymbolTable {
public:
    SymbolTable()
    {
        QFile file(QStringLiteral(":/UI/Kit/symbols.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray read = file.readAll();
        qsizetype count = 0;
        for (const QByteArray& line : read.split('\n'))
            count += isEntry(line.simplified()) ? 1 : 0;
        m_text.reserve(read.size());
        m_starts.reserve(size_t(count));
        for (const QByteArray& line : read.split('\n')) {
            const QByteArray fields = line.simplified();
            if (!isEntry(fields))
                continue;
            m_starts.push_back(m_text.size());
            m_text += fields + '\n';
        }
        std::sort(m_starts.begin(), m_starts.end(),
                  [this](qsizetype left, qsizetype right) { return symbolAt(left) < symbolAt(right); });
    }

    QStringList themeNames(const QString& symbol) const
    {
        const QByteArray key = symbol.toLatin1();
        const auto found = std::lower_bound(m_starts.cbegin(), m_starts.cend(), QByteArrayView(key),
                                            [this](qsizetype start, QByteArrayView wanted) { return symbolAt(start) < wanted; });
        if (found == m_starts.cend() || symbolAt(*found) != QByteArrayView(key))
            return {};
        QStringList names;
        const QByteArrayView line = lineAt(*found);
        for (QByteArrayView rest = line.sliced(line.indexOf(' ') + 1); !rest.isEmpty();) {
            const qsizetype space = rest.indexOf(' ');
            names.append(QString::fromLatin1(space < 0 ? rest : rest.first(space)));
            rest = space < 0 ? QByteArrayView() : rest.sliced(space + 1);
        }
        return names;
    }

private:
    // A symbol with at least one theme name.
    static bool isEntry(const QByteArray& fields) { return !fields.startsWith('#') && fields.contains(' '); }

    QByteArrayView lineAt(qsizetype start) const
    {
        const QByteArrayView rest = QByteArrayView(m_text).sliced(start);
        return rest.first(rest.indexOf('\n'));
    }
    QByteArrayView symbolAt(qsizetype start) const
    {
        const QByteArrayView line = lineAt(start);
        return line.first(line.indexOf(' '));
    }

    QByteArray m_text;
    std::vector<qsizetype> m_starts;
};

QStringList themeNamesOf(const QString& symbol)
{
    static const SymbolTable table;
    return table.themeNames(symbol);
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

// Qt keeps the last hundred theme icons it looked up, with their lists of
// files and what they have drawn (decoded pictures, drawings' engines), for
// the process: made while a window is built, they would hold its heap's
// pages after it has gone. The icons handed out are Qt's theme icons of
// their own, kept here while windows show them and let go after.
QHash<QString, QIcon>& handedOut()
{
    static QHash<QString, QIcon> icons;
    return icons;
}

// Whether Qt draws this desktop's theme icons with its own engine: one read
// from a stream is then the engine QIcon::fromTheme makes, left out of Qt's
// cache. Known from the first theme icon looked up; a platform theme with an
// engine of its own (KDE's) keeps QIcon::fromTheme.
std::optional<bool>& qtEngineStreams()
{
    static std::optional<bool> known;
    return known;
}

constexpr char qtThemeEngine[] = "QIconLoaderEngine";

// Qt's theme engine for the name, as QDataStream reads a stored theme icon.
QIcon streamedThemeIcon(const QString& name)
{
    QByteArray stored;
    QDataStream out(&stored, QIODevice::WriteOnly);
    out << QString::fromLatin1(qtThemeEngine) << name;
    QDataStream in(stored);
    QIcon icon;
    in >> icon;
    return icon;
}

bool isQtThemeEngine(const QIcon& icon)
{
    QByteArray stored;
    QDataStream out(&stored, QIODevice::WriteOnly);
    out << icon;
    QDataStream in(stored);
    QString engine;
    in >> engine;
    return engine == QLatin1String(qtThemeEngine);
}

// What QIcon::fromTheme gives for the name, on an icon that shares nothing
// with Qt's cached one.
QIcon ownCopyOf(const QString& name)
{
    std::optional<bool>& streams = qtEngineStreams();
    if (streams.value_or(false) && !QDir::isAbsolutePath(name))
        return streamedThemeIcon(name);
    QIcon icon = QIcon::fromTheme(name);
    if (!streams && !icon.isNull())
        streams = isQtThemeEngine(icon);
    icon.detach();
    return icon;
}

// Whether the icon has an engine, which finds its files afresh when the
// theme changes, a miss among them; a plain null icon (what a copy of
// QIcon::fromTheme's miss becomes) has none, and is asked again instead.
bool hasEngine(const QIcon& icon)
{
    return icon.cacheKey() != 0;
}

// What QIcon::fromTheme gives for the name, as the icon handed out.
QIcon handedOutIcon(const QString& name)
{
    QHash<QString, QIcon>& icons = handedOut();
    if (const auto known = icons.constFind(name); known != icons.cend() && hasEngine(*known))
        return *known;
    const QIcon icon = ownCopyOf(name);
    if (hasEngine(icon))
        icons.insert(name, icon);
    return icon;
}

// As QIcon::hasThemeIcon: the look-up finds the name itself.
bool hasHandedOutIcon(const QString& name)
{
    return handedOutIcon(name).name() == name;
}

// The theme's form of one theme name: its one-colour one before its
// full-colour one; empty where the theme has neither.
QString themeFormName(const QString& theme)
{
    for (const QString& form : {theme + QStringLiteral("-symbolic"), theme})
        if (hasHandedOutIcon(form))
            return form;
    return {};
}

// The theme's icon of one theme name; null where the theme has none.
QIcon themeFormOf(const QString& theme)
{
    const QString form = themeFormName(theme);
    return form.isEmpty() ? QIcon() : handedOutIcon(form);
}

// The forms chosen among a symbol's several theme names, by icon theme and
// symbol; let go with the icons.
QHash<QString, QString>& chosenForms()
{
    static QHash<QString, QString> chosen;
    return chosen;
}

// The theme's icon for a symbol: its theme name's; where it has more than
// one, the first the theme has that draws, else the first it has. Null
// where the theme has none.
QIcon themeIconOf(const QString& name)
{
    const QStringList themeNames = themeNamesOf(name);
    if (themeNames.size() < 2)
        return themeNames.isEmpty() ? QIcon() : themeFormOf(themeNames.first());
    // Drawn to be told apart once for each icon theme while the icons are
    // kept, not at every look-up. The candidates are drawn on copies that go
    // with this call, so the ones not chosen keep nothing.
    QHash<QString, QString>& chosen = chosenForms();
    const QString key = QIcon::themeName() + u'\n' + name;
    if (const auto known = chosen.constFind(key); known != chosen.cend())
        return known->isEmpty() ? QIcon() : handedOutIcon(*known);
    QStringList forms;
    for (const QString& theme : themeNames)
        if (const QString form = themeFormName(theme); !form.isEmpty())
            forms.append(form);
    const auto drawing =
        std::find_if(forms.cbegin(), forms.cend(), [](const QString& form) { return drawsAFigure(ownCopyOf(form)); });
    const QString form = drawing != forms.cend() ? *drawing : forms.value(0);
    chosen.insert(key, form);
    return form.isEmpty() ? QIcon() : handedOutIcon(form);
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
        // A copy: the drawn picture keeps the painter's engine and its
        // buffers for as long as it lives, and this one lives for the process.
        icon.addPixmap(pixmap.copy());
    }
    return icon;
}

} // namespace

QString Symbols::themeName(const QString& name)
{
    const QStringList themeNames = themeNamesOf(name);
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
    return hasHandedOutIcon(themeName) ? handedOutIcon(themeName) : QIcon();
}

bool Symbols::hasThemeIcon(const QString& themeName)
{
    return hasHandedOutIcon(themeName);
}

QIcon Symbols::fromTheme(const QString& themeName)
{
    return handedOutIcon(themeName);
}

QIcon Symbols::fromTheme(const QString& themeName, const QIcon& fallback)
{
    const QIcon icon = handedOutIcon(themeName);
    return icon.isNull() || icon.availableSizes().isEmpty() ? fallback : icon;
}

void Symbols::letGoOfIcons()
{
    handedOut() = {};
    chosenForms() = {};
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
