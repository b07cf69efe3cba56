#include "UI/Kit/PageSplit.h"

#include <QEvent>

#include <algorithm>

namespace UI {

PageSplit::PageSplit(int minimumWithSide, int spacing, QWidget* main, Builder side, QWidget* parent)
    : QWidget(parent)
    , m_minimumWithSide(minimumWithSide)
    , m_spacing(spacing)
    , m_main(main)
    , m_buildSide(std::move(side))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    if (m_main)
        m_main->setParent(this);
}

bool PageSplit::showsSide(int offeredWidth, int minimumWithSide)
{
    return offeredWidth >= minimumWithSide;
}

QSize PageSplit::sizeHint() const
{
    QSize hint = m_main ? m_main->sizeHint() : QSize(0, 0);
    if (m_side) {
        const QSize side = m_side->sizeHint();
        hint = QSize(hint.width() + m_spacing + side.width(), std::max(hint.height(), side.height()));
    }
    return hint;
}

// The side column goes before the page gets this narrow, so only the main
// column holds the page's width down.
QSize PageSplit::minimumSizeHint() const
{
    return m_main ? m_main->minimumSizeHint() : QSize(0, 0);
}

bool PageSplit::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        arrange();
    return QWidget::event(event);
}

void PageSplit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void PageSplit::arrange()
{
    if (!showsSide(width(), m_minimumWithSide)) {
        delete m_side;
    } else if (!m_side && m_buildSide) {
        m_side = m_buildSide();
        if (m_side) {
            m_side->setParent(this);
            m_side->show();
        }
    }
    int mainWidth = width();
    if (m_side) {
        const int hint = std::clamp(m_side->sizeHint().width(), m_side->minimumWidth(), m_side->maximumWidth());
        const int mainMinimum = m_main ? m_main->minimumSizeHint().width() : 0;
        const int sideWidth = std::clamp(width() - m_spacing - mainMinimum, 0, hint);
        mainWidth = width() - m_spacing - sideWidth;
        placeColumn(m_side, mainWidth + m_spacing, sideWidth);
    }
    if (m_main)
        placeColumn(m_main, 0, mainWidth);
}

// Columns that may grow take the full height; the others keep the height
// they ask for, at the top.
void PageSplit::placeColumn(QWidget* column, int x, int columnWidth)
{
    int columnHeight = height();
    if (!(column->sizePolicy().verticalPolicy() & QSizePolicy::GrowFlag)) {
        const int wanted = column->hasHeightForWidth() ? column->heightForWidth(columnWidth) : column->sizeHint().height();
        columnHeight = std::min(columnHeight, wanted);
    }
    columnHeight = std::clamp(columnHeight, column->minimumHeight(), std::max(column->minimumHeight(), column->maximumHeight()));
    column->setGeometry(x, 0, columnWidth, columnHeight);
}

} // namespace UI
