#include "UI/Panel/PanelColours.h"

#include <QPalette>

namespace UI {

PanelColours PanelColours::from(const QPalette& palette)
{
    const QColor primary = palette.color(QPalette::WindowText);
    // The secondary level is the one the page parts' dimmed labels use.
    return {primary, palette.color(QPalette::PlaceholderText), withOpacity(primary, 0.26), withOpacity(primary, 0.1),
            palette.color(QPalette::Highlight)};
}

QColor PanelColours::withOpacity(QColor colour, qreal opacity)
{
    colour.setAlphaF(colour.alphaF() * opacity);
    return colour;
}

} // namespace UI
