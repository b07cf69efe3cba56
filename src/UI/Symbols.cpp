#include "UI/Symbols.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace {

// Symbol name to the freedesktop icon-theme name that shows the same thing.
const QHash<QString, QString>& themeNames()
{
    static const QHash<QString, QString> table{
        {QStringLiteral("trash"), QStringLiteral("user-trash")},
        {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("dialog-warning")},
    };
    return table;
}

// Desktops without a full theme of their own still find the common icons.
void useDesktopFallbackTheme()
{
    static const bool set = [] {
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
        return true;
    }();
    Q_UNUSED(set);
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
        painter.setPen(QPen(Qt::black, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(2, 2, 12, 12));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawEllipse(QRectF(6.5, 6.5, 3, 3));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon Symbols::icon(const QString& name)
{
    useDesktopFallbackTheme();
    if (const QString themeName = themeNames().value(name); !themeName.isEmpty()) {
        if (QIcon themed = QIcon::fromTheme(themeName); !themed.isNull())
            return themed;
    }
    static const QIcon drawn = placeholder();
    return drawn;
}
