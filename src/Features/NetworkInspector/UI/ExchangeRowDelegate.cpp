#include "Features/NetworkInspector/UI/ExchangeRowDelegate.h"

#include "Features/NetworkInspector/UI/ExchangeTableModel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QtMath>

namespace Features::NetworkInspector {

namespace {

// Texts kept in each of the two generations.
constexpr qsizetype exchangeRowDelegateTexts = 4096;

} // namespace

const QStaticText& ExchangeRowDelegate::laidOut(const QString& text, int fontKind, const QFont& font, int width) const
{
    TextKey key{text, fontKind, width};
    auto found = m_texts.find(key);
    if (found != m_texts.end())
        return *found;
    // A text of the generation before is brought forward, not laid out again.
    QStaticText laid;
    if (const auto older = m_olderTexts.constFind(key); older != m_olderTexts.cend()) {
        laid = *older;
    } else {
        laid.setText(width < 0 ? text : QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
        laid.setTextFormat(Qt::PlainText);
        laid.setPerformanceHint(QStaticText::AggressiveCaching);
        laid.prepare(QTransform(), font);
    }
    // A full generation becomes the older one: the texts on screen stay laid
    // out in one or the other, so no paint lays them all out again at once.
    if (m_texts.size() >= exchangeRowDelegateTexts) {
        m_olderTexts = std::move(m_texts);
        m_texts = {};
    }
    return *m_texts.insert(std::move(key), std::move(laid));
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
        m_olderTexts.clear();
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
