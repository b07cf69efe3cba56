#include "Features/Storage/UI/RowOrGrid.h"

#include <QGridLayout>
#include <QResizeEvent>

namespace Features::Storage {

RowOrGrid::RowOrGrid(const QList<QWidget*>& items, Arrangement arrangement, QWidget* parent)
    : QWidget(parent)
    , m_items(items)
    , m_arrangement(arrangement)
    , m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    // The row's own minimum must not hold the page wide: below its width the grid takes over.
    m_grid->setSizeConstraint(QLayout::SetNoConstraint);
    for (QWidget* item : m_items)
        item->setParent(this);
    arrange(true);
}

QSize RowOrGrid::minimumSizeHint() const
{
    int width = 0;
    for (const QWidget* item : m_items)
        width = std::max(width, item->minimumSizeHint().width());
    return {width, QWidget::minimumSizeHint().height()};
}

int RowOrGrid::rowWidth() const
{
    if (m_arrangement.rowWidth > 0)
        return m_arrangement.rowWidth;
    int width = 0;
    for (const QWidget* item : m_items)
        width += item->sizeHint().width();
    return width + m_arrangement.rowSpacing * std::max<qsizetype>(0, m_items.size() - 1);
}

void RowOrGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool asRow = event->size().width() >= rowWidth();
    if (asRow != m_isRow)
        arrange(asRow);
}

void RowOrGrid::arrange(bool asRow)
{
    m_isRow = asRow;
    for (QWidget* item : m_items)
        m_grid->removeWidget(item);
    const int columns = std::max(1, m_arrangement.columns);
    m_grid->setHorizontalSpacing(asRow ? m_arrangement.rowSpacing : m_arrangement.gridSpacing);
    m_grid->setVerticalSpacing(m_arrangement.gridSpacing);
    for (int column = 0; column < m_grid->columnCount(); ++column)
        m_grid->setColumnStretch(column, 0);
    for (qsizetype index = 0; index < m_items.size(); ++index) {
        const int row = asRow ? 0 : int(index / columns);
        const int column = asRow ? int(index) : int(index % columns);
        m_grid->addWidget(m_items[index], row, column, Qt::AlignTop);
    }
    updateGeometry();
}

} // namespace Features::Storage
