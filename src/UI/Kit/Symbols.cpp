#include "UI/Kit/Symbols.h"

#include <QHash>
#include <QPainter>

namespace UI {

namespace {

// Symbol name to the freedesktop icon-theme name that shows the same thing.
const QHash<QString, QString>& table()
{
    static const QHash<QString, QString> names{
        {QStringLiteral("accessibility"), QStringLiteral("preferences-desktop-accessibility")},
        {QStringLiteral("app"), QStringLiteral("application-x-executable")},
        {QStringLiteral("archivebox"), QStringLiteral("package-x-generic")},
        {QStringLiteral("arrow.clockwise"), QStringLiteral("view-refresh")},
        {QStringLiteral("arrow.down"), QStringLiteral("go-down")},
        {QStringLiteral("arrow.down.right.and.arrow.up.left"), QStringLiteral("zoom-out")},
        {QStringLiteral("arrow.left.arrow.right"), QStringLiteral("object-flip-horizontal")},
        {QStringLiteral("arrow.right"), QStringLiteral("go-next")},
        {QStringLiteral("arrow.right.circle"), QStringLiteral("go-next")},
        {QStringLiteral("arrow.triangle.2.circlepath"), QStringLiteral("view-refresh")},
        {QStringLiteral("arrow.up"), QStringLiteral("go-up")},
        {QStringLiteral("arrow.up.arrow.down"), QStringLiteral("view-sort-ascending-symbolic")},
        {QStringLiteral("arrow.up.forward.app"), QStringLiteral("document-open")},
        {QStringLiteral("arrow.uturn.backward.circle"), QStringLiteral("edit-undo")},
        {QStringLiteral("battery.0percent"), QStringLiteral("battery-empty")},
        {QStringLiteral("battery.100"), QStringLiteral("battery-full")},
        {QStringLiteral("battery.100percent.bolt"), QStringLiteral("battery-full-charging")},
        {QStringLiteral("battery.75percent"), QStringLiteral("battery-good")},
        {QStringLiteral("bolt.batteryblock"), QStringLiteral("battery-full-charged")},
        {QStringLiteral("bolt.fill"), QStringLiteral("battery-full-charging")},
        {QStringLiteral("bookmark"), QStringLiteral("user-bookmarks")},
        {QStringLiteral("cable.connector"), QStringLiteral("drive-harddisk-usb")},
        {QStringLiteral("calendar"), QStringLiteral("x-office-calendar")},
        {QStringLiteral("camera.fill"), QStringLiteral("camera-web")},
        {QStringLiteral("camera.viewfinder"), QStringLiteral("camera-photo")},
        {QStringLiteral("character.book.closed"), QStringLiteral("accessories-dictionary")},
        {QStringLiteral("checkmark.circle"), QStringLiteral("object-select")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("emblem-ok")},
        {QStringLiteral("chevron.down"), QStringLiteral("pan-down")},
        {QStringLiteral("chevron.left.forwardslash.chevron.right"), QStringLiteral("text-x-script")},
        {QStringLiteral("chevron.right"), QStringLiteral("go-next")},
        {QStringLiteral("chevron.up"), QStringLiteral("pan-up")},
        {QStringLiteral("circle"), QStringLiteral("radio-symbolic")},
        {QStringLiteral("circle.lefthalf.filled"), QStringLiteral("view-dual")},
        {QStringLiteral("clock"), QStringLiteral("appointment-soon")},
        {QStringLiteral("clock.arrow.circlepath"), QStringLiteral("document-open-recent")},
        {QStringLiteral("clock.badge.xmark"), QStringLiteral("appointment-missed")},
        {QStringLiteral("command"), QStringLiteral("preferences-desktop-keyboard-shortcuts")},
        {QStringLiteral("cpu"), QStringLiteral("computer")},
        {QStringLiteral("cup.and.saucer.fill"), QStringLiteral("emoji-food")},
        {QStringLiteral("curlybraces"), QStringLiteral("text-x-script")},
        {QStringLiteral("desktopcomputer"), QStringLiteral("computer")},
        {QStringLiteral("dice"), QStringLiteral("applications-games")},
        {QStringLiteral("display"), QStringLiteral("video-display")},
        {QStringLiteral("doc"), QStringLiteral("text-x-generic")},
        {QStringLiteral("doc.on.clipboard"), QStringLiteral("edit-paste")},
        {QStringLiteral("doc.on.doc"), QStringLiteral("edit-copy")},
        {QStringLiteral("doc.text"), QStringLiteral("text-x-generic")},
        {QStringLiteral("dock.rectangle"), QStringLiteral("focus-windows")},
        {QStringLiteral("drop.fill"), QStringLiteral("weather-showers")},
        {QStringLiteral("equal.circle"), QStringLiteral("accessories-calculator")},
        {QStringLiteral("exclamationmark.circle"), QStringLiteral("dialog-warning")},
        {QStringLiteral("exclamationmark.triangle"), QStringLiteral("dialog-warning")},
        {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("dialog-warning")},
        {QStringLiteral("externaldrive.fill"), QStringLiteral("drive-harddisk")},
        {QStringLiteral("eye"), QStringLiteral("view-reveal-symbolic")},
        {QStringLiteral("eye.slash"), QStringLiteral("view-conceal")},
        {QStringLiteral("face.smiling"), QStringLiteral("face-smile")},
        {QStringLiteral("fan"), QStringLiteral("weather-windy")},
        {QStringLiteral("filemenu.and.selection"), QStringLiteral("open-menu-symbolic")},
        {QStringLiteral("film"), QStringLiteral("video-x-generic")},
        {QStringLiteral("folder"), QStringLiteral("folder")},
        {QStringLiteral("gauge.with.dots.needle.33percent"), QStringLiteral("power-profile-balanced")},
        {QStringLiteral("gearshape"), QStringLiteral("preferences-system")},
        {QStringLiteral("gearshape.2"), QStringLiteral("system-run")},
        {QStringLiteral("globe"), QStringLiteral("web-browser")},
        {QStringLiteral("hand.raised.fill"), QStringLiteral("dialog-warning")},
        {QStringLiteral("internaldrive"), QStringLiteral("drive-harddisk-system")},
        {QStringLiteral("key"), QStringLiteral("dialog-password")},
        {QStringLiteral("key.horizontal"), QStringLiteral("dialog-password")},
        {QStringLiteral("keyboard"), QStringLiteral("input-keyboard")},
        {QStringLiteral("largecircle.fill.circle"), QStringLiteral("radio-checked-symbolic")},
        {QStringLiteral("leaf"), QStringLiteral("power-profile-power-saver")},
        {QStringLiteral("lightbulb"), QStringLiteral("dialog-information")},
        {QStringLiteral("line.3.horizontal"), QStringLiteral("open-menu")},
        {QStringLiteral("link"), QStringLiteral("insert-link")},
        {QStringLiteral("list.bullet.rectangle"), QStringLiteral("view-list-bullet")},
        {QStringLiteral("location.fill"), QStringLiteral("mark-location")},
        {QStringLiteral("lock.doc"), QStringLiteral("changes-prevent")},
        {QStringLiteral("lock.shield"), QStringLiteral("security-high")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("edit-find")},
        {QStringLiteral("memorychip"), QStringLiteral("media-flash")},
        {QStringLiteral("menubar.rectangle"), QStringLiteral("user-desktop")},
        {QStringLiteral("minus"), QStringLiteral("list-remove")},
        {QStringLiteral("minus.circle"), QStringLiteral("list-remove")},
        {QStringLiteral("mug"), QStringLiteral("package-x-generic")},
        {QStringLiteral("network"), QStringLiteral("network-workgroup")},
        {QStringLiteral("note.text"), QStringLiteral("text-x-generic")},
        {QStringLiteral("number"), QStringLiteral("accessories-calculator")},
        {QStringLiteral("number.square"), QStringLiteral("accessories-calculator")},
        {QStringLiteral("paintpalette"), QStringLiteral("color-select")},
        {QStringLiteral("pause.circle"), QStringLiteral("media-playback-pause")},
        {QStringLiteral("person.crop.circle"), QStringLiteral("avatar-default")},
        {QStringLiteral("photo"), QStringLiteral("image-x-generic")},
        {QStringLiteral("pin"), QStringLiteral("view-pin")},
        {QStringLiteral("pin.fill"), QStringLiteral("view-pin")},
        {QStringLiteral("plus"), QStringLiteral("list-add")},
        {QStringLiteral("powerplug"), QStringLiteral("ac-adapter")},
        {QStringLiteral("questionmark.circle"), QStringLiteral("dialog-question")},
        {QStringLiteral("questionmark.folder"), QStringLiteral("dialog-question")},
        {QStringLiteral("rectangle.dashed.badge.record"), QStringLiteral("media-record")},
        {QStringLiteral("rectangle.on.rectangle"), QStringLiteral("window-restore")},
        {QStringLiteral("safari"), QStringLiteral("web-browser")},
        {QStringLiteral("scope"), QStringLiteral("find-location-symbolic")},
        {QStringLiteral("server.rack"), QStringLiteral("network-server")},
        {QStringLiteral("shippingbox"), QStringLiteral("package-x-generic")},
        {QStringLiteral("sidebar.left"), QStringLiteral("view-dual")},
        {QStringLiteral("slider.horizontal.3"), QStringLiteral("multimedia-volume-control")},
        {QStringLiteral("sparkles"), QStringLiteral("starred")},
        {QStringLiteral("sparkles.rectangle.stack"), QStringLiteral("edit-clear-all")},
        {QStringLiteral("speaker.slash.fill"), QStringLiteral("audio-volume-muted")},
        {QStringLiteral("speaker.wave.2"), QStringLiteral("audio-volume-medium")},
        {QStringLiteral("speaker.wave.2.fill"), QStringLiteral("audio-volume-high")},
        {QStringLiteral("speedometer"), QStringLiteral("power-profile-performance")},
        {QStringLiteral("square.and.arrow.up"), QStringLiteral("document-send")},
        {QStringLiteral("square.and.pencil"), QStringLiteral("document-new")},
        {QStringLiteral("square.grid.2x2"), QStringLiteral("view-grid")},
        {QStringLiteral("square.grid.3x3"), QStringLiteral("view-app-grid")},
        {QStringLiteral("square.stack.3d.up"), QStringLiteral("view-app-grid")},
        {QStringLiteral("stethoscope"), QStringLiteral("dialog-information")},
        {QStringLiteral("sun.max.fill"), QStringLiteral("display-brightness")},
        {QStringLiteral("switch.2"), QStringLiteral("preferences-other")},
        {QStringLiteral("terminal"), QStringLiteral("utilities-terminal")},
        {QStringLiteral("text.alignleft"), QStringLiteral("format-justify-left")},
        {QStringLiteral("text.append"), QStringLiteral("insert-text")},
        {QStringLiteral("text.badge.plus"), QStringLiteral("list-add")},
        {QStringLiteral("text.cursor"), QStringLiteral("format-text-plaintext")},
        {QStringLiteral("textformat"), QStringLiteral("format-text-bold")},
        {QStringLiteral("textformat.abc"), QStringLiteral("tools-check-spelling")},
        {QStringLiteral("textformat.size"), QStringLiteral("zoom-in")},
        {QStringLiteral("timer"), QStringLiteral("preferences-system-time")},
        {QStringLiteral("trash"), QStringLiteral("user-trash")},
        {QStringLiteral("tray.and.arrow.down"), QStringLiteral("list-add")},
        {QStringLiteral("tray.full"), QStringLiteral("document-open-recent")},
        {QStringLiteral("tray.full.fill"), QStringLiteral("user-trash-full")},
        {QStringLiteral("wifi"), QStringLiteral("network-wireless")},
        {QStringLiteral("xmark"), QStringLiteral("window-close")},
        {QStringLiteral("xmark.app"), QStringLiteral("window-close")},
        {QStringLiteral("xmark.circle.fill"), QStringLiteral("edit-clear")},
        {QStringLiteral("xmark.rectangle.portrait"), QStringLiteral("window-close")},
    };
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
