#include "Features/Wallpaper/UI/WallpaperTileDelegate.h"

#include "Features/Wallpaper/UI/WallpaperTileModel.h"
#include "UI/Kit/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace Features::Wallpaper {

namespace {

constexpr qreal tileCornerRadius = 8;
constexpr qreal currentRingWidth = 3;

QColor withAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

} // namespace

WallpaperTileDelegate::WallpaperTileDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QFont WallpaperTileDelegate::nameFont(QFont font)
{
    font.setPixelSize(11);
    return font;
}

int WallpaperTileDelegate::tileHeight(const QFont& font)
{
    return pictureHeight + nameGap + QFontMetrics(nameFont(font)).height();
}

QSize WallpaperTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {m_tileWidth, tileHeight(option.font)};
}

void WallpaperTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool current = index.data(WallpaperTileModel::isCurrentRole).toBool();
    const QPalette& palette = option.palette;
    const QRectF area(option.rect.left(), option.rect.top(), option.rect.width(), pictureHeight);
    QPainterPath rounded;
    rounded.addRoundedRect(area, tileCornerRadius, tileCornerRadius);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->fillPath(rounded, withAlpha(palette.color(QPalette::PlaceholderText), 0.12));
    const QVariant decoration = index.data(Qt::DecorationRole);
    if (decoration.canConvert<QImage>() && !decoration.value<QImage>().isNull()) {
        const QImage image = decoration.value<QImage>();
        const QSizeF filled = QSizeF(image.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(area.center() - QPointF(filled.width() / 2, filled.height() / 2), filled);
        painter->setClipPath(rounded);
        painter->drawImage(target, image);
        painter->setClipping(false);
    } else {
        const int symbolSize = 22;
        const QPixmap symbol = UI::Symbols::tinted(QStringLiteral("photo"), withAlpha(palette.color(QPalette::Text), 0.35),
                                                   symbolSize, painter->device()->devicePixelRatioF());
        painter->drawPixmap(QRectF(area.center() - QPointF(symbolSize / 2.0, symbolSize / 2.0), QSizeF(symbolSize, symbolSize)),
                            symbol, symbol.rect());
    }
    if (current) {
        const qreal inset = currentRingWidth / 2;
        QPen ring(palette.color(QPalette::Highlight), currentRingWidth);
        painter->setPen(ring);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(area.adjusted(inset, inset, -inset, -inset), tileCornerRadius - inset,
                                 tileCornerRadius - inset);
    }
    const QFont font = nameFont(option.font);
    painter->setFont(font);
    painter->setPen(current ? palette.color(QPalette::Text) : palette.color(QPalette::PlaceholderText));
    const QRect nameRect(option.rect.left(), int(area.bottom()) + nameGap, option.rect.width(),
                         QFontMetrics(font).height());
    const QString name = QFontMetrics(font).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle,
                                                       nameRect.width());
    painter->drawText(nameRect, Qt::AlignHCenter | Qt::AlignVCenter, name);
    painter->restore();
}

} // namespace Features::Wallpaper
