#include "Features/Network/UI/NetworkPanelStyle.h"

#include "UI/Kit/Symbols.h"
#include "UI/Panel/PanelColours.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace Features::Network {

QLabel* NetworkPanelStyle::label(const QString& text, int pixelSize, const QColor& colour, QFont::Weight weight)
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

void NetworkPanelStyle::setColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

QLabel* NetworkPanelStyle::symbol(const QString& name, const QColor& colour, int size)
{
    auto* icon = new QLabel;
    icon->setPixmap(UI::Symbols::tinted(name, colour, size));
    icon->setFixedSize(size, size);
    return icon;
}

QFrame* NetworkPanelStyle::divider(Qt::Orientation orientation, int length)
{
    auto* line = new QFrame;
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, UI::PanelColours::from(palette).quaternary);
    line->setPalette(palette);
    if (orientation == Qt::Vertical && length > 0)
        line->setFixedHeight(length);
    return line;
}

QWidget* NetworkPanelStyle::spinner(int width, int height)
{
    auto* busy = new QProgressBar;
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedSize(width, height);
    return busy;
}

QWidget* NetworkPanelStyle::symbolLine(const QString& symbolName, const QString& text, int pixelSize, const QColor& colour)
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

} // namespace Features::Network
