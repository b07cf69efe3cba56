#include "Features/NetworkInspector/UI/ExchangeRowDelegate.h"

#include "Features/NetworkInspector/UI/ExchangeTableModel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QtMath>

namespace Features::NetworkInspector {

const QStaticText& ExchangeRowDelegate::laidOut(const QString& text, int fontKind, const QFont& font, int width) const
{
    TextKey key{text, fontKind, width};
    if (const QStaticText* kept = m_texts.newer(key))
        return *kept;
    // The texts on screen stay laid out in one generation or the other, so
    // no paint lays them all out again at once.
    if (const QStaticText* older = m_texts.older(key))
        return m_texts.put(std::move(key), *older);
    QStaticText laid(width < 0 ? text : QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
    laid.setTextFormat(Qt::PlainText);
    laid.setPerformanceHint(QStaticText::AggressiveCaching);
    laid.prepare(QTransform(), font);
    return m_texts.put(std::move(key), std::move(laid));
}

void ExchangeRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* rows = qobject_cast<const ExchangeTableModel*>(index.model());
    const ExchangeTableModel::Row* row = rows ? rows->rowAt(index.row()) : nullptr;
    if (!row || index.column() >= ExchangeTableModel::columnCount_ || (option.state & QStyle::State_HasFocus)
        || option.textElideMode != Qt::ElideRight || option.direction != Qt::LeftToRight) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const int column = index.column();
    if (option.font != m_viewFont) {
        m_viewFont = option.font;
        m_texts.clear();
    }
    const ExchangeTableModel::CellFont fontKind = row->fonts[column];
    const QFont& font = rows->font(fontKind, option.font);

    // As the style lays out a text-only item: its panel (the selection),
    // then the text inside the focus frame's margin, centred vertically, elided at the right.
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (option.state & QStyle::State_Active)                                 ? QPalette::Normal
                                                                                : QPalette::Inactive;
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, painter, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
    const QString& text = row->texts[column];
    if (text.isEmpty() || area.width() <= 0)
        return;
    const QStaticText* laid = &laidOut(text, int(fontKind), font, -1);
    if (laid->size().width() > area.width())
        laid = &laidOut(text, int(fontKind), font, area.width());
    QColor colour = selected ? option.palette.color(group, QPalette::HighlightedText) : ExchangeTableModel::colour(row->tones[column]);
    if (!colour.isValid())
        colour = option.palette.color(group, QPalette::Text);
    const int top = area.top() + (area.height() - qCeil(laid->size().height())) / 2;
    painter->save();
    painter->setFont(font);
    painter->setPen(colour);
    painter->drawStaticText(QPoint(area.left(), top), *laid);
    painter->restore();
}

} // namespace Features::NetworkInspector
