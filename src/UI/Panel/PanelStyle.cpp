#include "UI/Panel/PanelStyle.h"

#include "UI/Kit/Symbols.h"
#include "UI/Panel/PanelColours.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace UI {

QLabel* PanelStyle::label(const QString& text, int pixelSize, const QColor& colour, QFont::Weight weight)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    label->setFont(font);
    setColour(label, colour);
    return label;
}

void PanelStyle::setColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    if (palette.color(QPalette::WindowText) == colour)
        return;
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

QLabel* PanelStyle::symbol(const QString& symbol, const QColor& colour, int size)
{
    auto* icon = new QLabel;
    icon->setPixmap(Symbols::tinted(symbol, colour, size));
    icon->setFixedSize(size, size);
    return icon;
}

QFrame* PanelStyle::divider(Qt::Orientation orientation, int length)
{
    auto* line = new QFrame;
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, PanelColours::from(palette).quaternary);
    line->setPalette(palette);
    if (orientation == Qt::Vertical && length > 0)
        line->setFixedHeight(length);
    return line;
}

QWidget* PanelStyle::symbolLine(const QString& symbolName, const QString& text, int pixelSize, const QColor& colour)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    layout->addWidget(symbol(symbolName, colour, pixelSize + 1), 0, Qt::AlignTop);
    QLabel* words = label(text, pixelSize, colour);
    words->setWordWrap(true);
    layout->addWidget(words, 1);
    return row;
}

} // namespace UI
