#include "Features/Shelf/UI/ShelfTileDelegate.h"

#include "Features/Shelf/ShelfModel.h"
#include "Features/Shelf/ShelfService.h"
#include "Features/Shelf/UI/ShelfTileList.h"
#include "Features/Shelf/UI/ShelfTileView.h"
#include "UI/Kit/FileActions.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QListView>
#include <QPainter>
#include <QPainterPath>

namespace Features::Shelf {

namespace {

void shelfTileRounded(QPainter& painter, const QRectF& area, qreal radius, const QColor& fill, const QColor& stroke = {},
                      qreal width = 0)
{
    QPainterPath path;
    path.addRoundedRect(area.adjusted(width / 2, width / 2, -width / 2, -width / 2), radius, radius);
    painter.fillPath(path, fill);
    if (width > 0 && stroke.alpha() > 0)
        painter.strokePath(path, QPen(stroke, width));
}

QColor shelfTileAlpha(QColor colour, qreal alpha)
{
    colour.setAlphaF(alpha);
    return colour;
}

void shelfTilePicture(QPainter& painter, const QRectF& area, const QImage& image, qreal radius)
{
    const QSizeF fitted = QSizeF(image.size()).scaled(area.size(), Qt::KeepAspectRatio);
    const QRectF target(area.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    QPainterPath clip;
    clip.addRoundedRect(target, radius, radius);
    painter.save();
    painter.setClipPath(clip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

} // namespace

ShelfTileDelegate::ShelfTileDelegate(ShelfModel& model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}

QSize ShelfTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const auto* view = qobject_cast<const QListView*>(option.widget);
    const int width = view && view->gridSize().isValid() ? view->gridSize().width() - ShelfTileView::spacingBetween
                                                         : ShelfTileView::minimumColumn;
    return {width, tileHeight};
}

void ShelfTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const std::optional<ShelfItem> found = ShelfTileList::item(index);
    if (!found)
        return;
    const ShelfItem& item = *found;
    const QPalette& palette = option.palette;
    const QColor accent = palette.color(QPalette::Highlight);
    const QColor primary = palette.color(QPalette::WindowText);
    const bool selected = m_model.selection().selected.contains(item.id);
    const QRectF card = QRectF(option.rect);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(item.exists() ? 1.0 : 0.4);
    shelfTileRounded(*painter, card, 8, selected ? shelfTileAlpha(accent, 0.22) : shelfTileAlpha(primary, 0.05),
                     shelfTileAlpha(accent, 0.9), selected ? 1.5 : 0);

    const QRectF preview(card.left() + padding, card.top() + padding, card.width() - 2 * padding, previewHeight);
    const QFont small = UI::TextStyle::font(option.font, 9);
    switch (item.kind()) {
    case ShelfItem::Kind::file: {
        const QString path = item.firstPath().value_or(QStringLiteral("/"));
        const QIcon icon = UI::FileActions::icon(path);
        const int side = int(std::min(preview.width(), preview.height()));
        const QRect iconArea(int(preview.center().x()) - side / 2, int(preview.top()), side, side);
        icon.paint(painter, iconArea);
        break;
    }
    case ShelfItem::Kind::text: {
        shelfTileRounded(*painter, preview, 5, shelfTileAlpha(palette.color(QPalette::Base), 0.85),
                         shelfTileAlpha(primary, 0.08), 1);
        painter->setFont(small);
        painter->setPen(shelfTileAlpha(primary, 0.8));
        painter->drawText(preview.adjusted(5, 5, -5, -5), Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere,
                          item.payload.textValue()->left(240));
        break;
    }
    case ShelfItem::Kind::link: {
        shelfTileRounded(*painter, preview, 5, shelfTileAlpha(accent, 0.08));
        const QPixmap symbol = UI::Symbols::tinted(QStringLiteral("link"), accent, 20, painter->device()->devicePixelRatioF());
        painter->drawPixmap(QPointF(preview.center().x() - 10, preview.top() + 10), symbol);
        const QUrl link = *item.payload.link();
        const QString path = link.path();
        painter->setFont(small);
        painter->setPen(palette.color(QPalette::PlaceholderText));
        const QRectF line(preview.left() + 4, preview.top() + 36, preview.width() - 8, 16);
        painter->drawText(line, Qt::AlignCenter,
                          QFontMetrics(small).elidedText(path.isEmpty() || path == u"/" ? link.toString() : path,
                                                         Qt::ElideMiddle, int(line.width())));
        break;
    }
    case ShelfItem::Kind::image:
        if (const std::optional<QImage> image = m_model.image(item))
            shelfTilePicture(*painter, preview, *image, 4);
        else
            painter->drawPixmap(QPointF(preview.center().x() - 12, preview.center().y() - 12),
                                UI::Symbols::tinted(QStringLiteral("photo"), palette.color(QPalette::PlaceholderText), 24,
                                                    painter->device()->devicePixelRatioF()));
        break;
    }

    const Core::StoredImage* stored = item.payload.imageValue();
    const QString caption = stored ? QStringLiteral("%1 \u00D7 %2").arg(stored->pixelWidth).arg(stored->pixelHeight)
                                   : item.title();
    const QFont captionFont = UI::TextStyle::font(option.font, 10.5);
    painter->setFont(captionFont);
    painter->setPen(selected ? primary : palette.color(QPalette::PlaceholderText));
    const QRectF captionArea(card.left() + padding, preview.bottom() + 5, card.width() - 2 * padding, 14);
    painter->drawText(captionArea, Qt::AlignCenter,
                      QFontMetrics(captionFont).elidedText(caption, Qt::ElideMiddle, int(captionArea.width())));
    painter->setOpacity(1);

    if (m_model.hovered() == item.id) {
        const QPixmap cross = UI::Symbols::tinted(QStringLiteral("xmark.circle.fill"), QColor(0, 0, 0, 140), 18,
                                                  painter->device()->devicePixelRatioF());
        painter->setBrush(Qt::white);
        painter->setPen(Qt::NoPen);
        painter->drawEllipse(QRectF(card.left() - 2, card.top() - 2, 14, 14));
        painter->drawPixmap(QPointF(card.left() - 4, card.top() - 4), cross);
    }
    painter->restore();
}

} // namespace Features::Shelf
