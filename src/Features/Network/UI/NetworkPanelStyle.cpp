#include "Features/Network/UI/NetworkPanelStyle.h"

#include "UI/Panel/PanelStyle.h"

#include <QLabel>
#include <QProgressBar>

namespace Features::Network {

QLabel* NetworkPanelStyle::label(const QString& text, int pixelSize, const QColor& colour, QFont::Weight weight)
{
    return UI::PanelStyle::label(text, pixelSize, colour, weight);
}

void NetworkPanelStyle::setColour(QLabel* label, const QColor& colour)
{
    UI::PanelStyle::setColour(label, colour);
}

QLabel* NetworkPanelStyle::symbol(const QString& name, const QColor& colour, int size)
{
    return UI::PanelStyle::symbol(name, colour, size);
}

QFrame* NetworkPanelStyle::divider(Qt::Orientation orientation, int length)
{
    return UI::PanelStyle::divider(orientation, length);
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
    return UI::PanelStyle::symbolLine(symbolName, text, pixelSize, colour);
}

} // namespace Features::Network
