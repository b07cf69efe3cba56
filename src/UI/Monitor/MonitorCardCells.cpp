#include "UI/Monitor/MonitorCardCells.h"

#include "UI/Kit/TextStyle.h"

#include <QHBoxLayout>
#include <QLabel>

namespace UI {

QLabel* MonitorCardCells::cell(const QString& text, int width, Qt::Alignment alignment, bool dimmed, int pixelSize)
{
    auto* label = new QLabel(text);
    TextStyle::setPixelSize(label, pixelSize);
    if (width > 0)
        label->setFixedWidth(width);
    label->setAlignment(alignment | Qt::AlignVCenter);
    if (dimmed)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QHBoxLayout* MonitorCardCells::rowLayout(QWidget* row)
{
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(rowSpacing);
    row->setMinimumHeight(26);
    return layout;
}

} // namespace UI
