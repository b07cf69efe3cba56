#include "Features/Palette/UI/PaletteRowDelegate.h"

#include "Base/Text/KeyNames.h"
#include "Base/Text/WordCut.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "UI/Kit/FileIconCache.h"
#include "Features/Palette/UI/PaletteListModel.h"
#include "UI/Kit/Symbols.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace Features::Palette {

namespace {

QFont paletteRowFont(const QFont& base, int pixelSize, QFont::Weight weight = QFont::Normal)
{
    QFont font = base;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

QFont paletteBadgeFont(const QFont& base, const QString& badgeText, bool isRequirement)
{
    if (isRequirement)
        return paletteRowFont(base, 10, QFont::Medium);
    return paletteRowFont(base, badgeText == Base::KeyNames::key(QStringLiteral("return")) ? 12 : 11, QFont::Medium);
}

int paletteBadgeWidth(const QFont& base, const QString& badgeText, bool isRequirement)
{
    if (badgeText.isEmpty())
        return 0;
    // Rounded up: a badge given its advance rounded to the nearest pixel
    // is cut though it has the room.
    const double advance = QFontMetricsF(paletteBadgeFont(base, badgeText, isRequirement)).horizontalAdvance(badgeText);
    return int(std::ceil(advance)) + (isRequirement ? 12 : 0);
}

// The subtitle's height when it wraps at `width`.
int wrappedSubtitleHeight(const QFont& base, const QString& subtitle, int width)
{
    return QFontMetrics(paletteRowFont(base, 11))
        .boundingRect(QRect(0, 0, std::max(width, 1), 10000), Qt::AlignLeft | Qt::TextWordWrap, subtitle)
        .height();
}

} // namespace

PaletteRowDelegate::PaletteRowDelegate(PaletteListModel& list, UI::FileIconCache& icons, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_list(list)
    , m_icons(icons)
{
}

QSize PaletteRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (index.data(PaletteListModel::isHeaderRole).toBool())
        return {option.rect.width(), index.data().toString().isEmpty() ? 6 : 10 + 16 + 4};
    const Shell::Action* row = m_list.action(index);
    if (!row)
        return {};
    int content = row->subtitle() ? 16 + 1 + 14 : 18;
    if (row->subtitle() && row->subtitleWraps())
        content = 16 + 1 + wrappedSubtitleHeight(option.font, *row->subtitle(), textWidth(option, index)) + 1;
    if (!row->thumbnail().isNull())
        content = std::max(content, thumbnailSize);
    return {option.rect.width(), std::max(content, iconSize) + 14};
}

int PaletteRowDelegate::badgeWidthBeside(int room, int titleWidth, int badgeWidth)
{
    constexpr int leastBadge = 48;
    return std::min(badgeWidth, std::max(leastBadge, room - titleWidth - 8));
}

int PaletteRowDelegate::textWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Shell::Action* row = m_list.action(index);
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    const int width = view ? view->viewport()->width() : option.rect.width();
    const int picture = row && !row->thumbnail().isNull() ? thumbnailSize : iconSize;
    const QString badgeText = badge(index);
    const int room = width - 32 - picture - 11;
    if (badgeText.isEmpty() || !row)
        return room;
    const int titleWidth = QFontMetrics(paletteRowFont(option.font, 13)).horizontalAdvance(row->title());
    return room - badgeWidthBeside(room, titleWidth, paletteBadgeWidth(option.font, badgeText, row->requirement().has_value())) - 8;
}

QString PaletteRowDelegate::badge(const QModelIndex& index) const
{
    const Shell::Action* row = m_list.action(index);
    if (!row)
        return {};
    if (row->requirement())
        return *row->requirement();
    const CommandPaletteModel& palette = m_list.palette();
    if (const auto digit = palette.digit(*row))
        return Base::KeyNames::combination(Base::KeyNames::control, QString::number(*digit));
    const auto selected = palette.selected();
    return selected && selected->id() == row->id() ? Base::KeyNames::key(QStringLiteral("return")) : QString();
}

void PaletteRowDelegate::paintHeader(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QString& title) const
{
    if (title.isEmpty())
        return;
    painter->setFont(paletteRowFont(option.font, 12, QFont::DemiBold));
    painter->setPen(option.palette.color(QPalette::PlaceholderText));
    const QRect text = option.rect.adjusted(18, 10, -18, -4);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(title, Qt::ElideRight, text.width()));
}

void PaletteRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (index.data(PaletteListModel::isHeaderRole).toBool()) {
        paintHeader(painter, option, index.data().toString());
        painter->restore();
        return;
    }
    const Shell::Action* row = m_list.action(index);
    if (!row) {
        painter->restore();
        return;
    }
    const auto selectedRow = m_list.palette().selected();
    const bool selected = selectedRow && selectedRow->id() == row->id();
    const QColor primary = selected ? QColor(Qt::white) : option.palette.color(QPalette::Text);
    const QColor secondary = selected ? withAlpha(Qt::white, 0.75) : option.palette.color(QPalette::PlaceholderText);
    if (selected) {
        QPainterPath background;
        background.addRoundedRect(QRectF(option.rect.adjusted(8, 0, -8, 0)), 10, 10);
        painter->fillPath(background, option.palette.color(QPalette::Highlight));
    }

    QRect content = option.rect.adjusted(16, 7, -16, -7);
    // The picture.
    if (!row->thumbnail().isNull()) {
        const QRect picture(content.left(), content.center().y() - thumbnailSize / 2, thumbnailSize, thumbnailSize);
        QPainterPath clip;
        clip.addRoundedRect(QRectF(picture), 4, 4);
        painter->setClipPath(clip);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawImage(picture, row->thumbnail());
        painter->setClipping(false);
        content.setLeft(picture.right() + 1 + 11);
    } else {
        const QRect picture(content.left(), content.center().y() - iconSize / 2, iconSize, iconSize);
        if (row->iconPath()) {
            m_icons.icon(*row->iconPath()).paint(painter, picture);
        } else {
            const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
            const QPixmap symbol = UI::Symbols::tinted(row->symbol(), selected ? primary : secondary, 16, ratio);
            painter->drawPixmap(picture.adjusted(2, 2, -2, -2), symbol);
        }
        content.setLeft(picture.right() + 1 + 11);
    }

    // The trailing badge, cut where the title needs its room.
    const QFont titleFont = paletteRowFont(option.font, 13);
    const QString badgeText = badge(index);
    if (!badgeText.isEmpty()) {
        const bool isRequirement = row->requirement().has_value();
        const QFont badgeFont = paletteBadgeFont(option.font, badgeText, isRequirement);
        painter->setFont(badgeFont);
        const int badgeWidth = badgeWidthBeside(content.width(), QFontMetrics(titleFont).horizontalAdvance(row->title()),
                                                paletteBadgeWidth(option.font, badgeText, isRequirement));
        const QRect badgeRect(content.right() - badgeWidth + 1, content.center().y() - 9, badgeWidth, 18);
        if (isRequirement) {
            QPainterPath capsule;
            capsule.addRoundedRect(QRectF(badgeRect), 9, 9);
            painter->fillPath(capsule, withAlpha(option.palette.color(QPalette::Mid), selected ? 0.3 : 0.5));
        }
        painter->setPen(selected ? withAlpha(Qt::white, 0.8) : option.palette.color(QPalette::PlaceholderText));
        const int inset = isRequirement ? 6 : 0;
        const QFontMetricsF badgeMetrics(badgeFont);
        const auto widthOf = [&badgeMetrics](const QString& text) { return badgeMetrics.horizontalAdvance(text); };
        painter->drawText(badgeRect.adjusted(inset, 0, -inset, 0), Qt::AlignCenter,
                          Base::WordCut::fitted(badgeText, badgeRect.width() - 2 * inset, widthOf));
        content.setRight(badgeRect.left() - 8);
    }

    // The texts.
    const QFont subtitleFont = paletteRowFont(option.font, 11);
    const int titleHeight = QFontMetrics(titleFont).height();
    const bool wraps = row->subtitle() && row->subtitleWraps();
    const int subtitleHeight = !row->subtitle() ? 0
                               : wraps ? wrappedSubtitleHeight(option.font, *row->subtitle(), content.width()) + 1
                                       : QFontMetrics(subtitleFont).height() + 1;
    int top = content.center().y() - (titleHeight + subtitleHeight) / 2;
    painter->setFont(titleFont);
    painter->setPen(primary);
    painter->drawText(QRect(content.left(), top, content.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(row->title(), Qt::ElideRight, content.width()));
    if (row->subtitle()) {
        top += titleHeight + 1;
        painter->setFont(subtitleFont);
        painter->setPen(secondary);
        const QRect place(content.left(), top, content.width(), subtitleHeight - 1);
        if (wraps)
            painter->drawText(place, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, *row->subtitle());
        else
            painter->drawText(place, Qt::AlignLeft | Qt::AlignVCenter,
                              painter->fontMetrics().elidedText(*row->subtitle(), subtitleElision(*row->subtitle()),
                                                                content.width()));
    }
    painter->restore();
}

Qt::TextElideMode PaletteRowDelegate::subtitleElision(const QString& subtitle)
{
    const bool path = subtitle.startsWith(u'/') || subtitle.startsWith(QStringLiteral("~/"));
    return path ? Qt::ElideMiddle : Qt::ElideRight;
}

} // namespace Features::Palette
