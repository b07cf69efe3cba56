#include "Features/Uninstaller/UI/AppSplitBarDelegate.h"

#include "Features/Uninstaller/UI/AppInspector.h"

#include <QPainter>
#include <QPainterPath>

namespace Features::Uninstaller {

QColor AppSplitBarDelegate::outsideColour()
{
    return AppInspector::colour(AppLeftover::Kind::container);
}

void AppSplitBarDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, QModelIndex());
    const QRectF track(option.rect.left() + 4, option.rect.center().y() - barHeight / 2.0,
        std::min<double>(barWidth, option.rect.width() - 8), barHeight);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath capsule;
    capsule.addRoundedRect(track, barHeight / 2.0, barHeight / 2.0);
    QColor faint = option.palette.color(QPalette::Text);
    faint.setAlphaF(0.06);
    painter->fillPath(capsule, faint);
    const double bundle = index.data(bundleWidthRole).toDouble();
    const double outside = index.data(outsideWidthRole).toDouble();
    if (bundle + outside > 0) {
        const double scale = track.width() / barWidth;
        const double filled = std::max(2.0, (bundle + outside) * scale);
        QPainterPath filledCapsule;
        filledCapsule.addRoundedRect(QRectF(track.left(), track.top(), filled, barHeight), barHeight / 2.0, barHeight / 2.0);
        painter->setClipPath(filledCapsule);
        painter->fillRect(QRectF(track.left(), track.top(), bundle * scale, barHeight), AppInspector::bundleColour());
        painter->fillRect(QRectF(track.left() + bundle * scale, track.top(), outside * scale, barHeight), outsideColour());
    }
    painter->restore();
}

QSize AppSplitBarDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QStyledItemDelegate::sizeHint(option, index).expandedTo(QSize(barWidth + 8, barHeight));
}

} // namespace Features::Uninstaller
