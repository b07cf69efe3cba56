#include "UI/Kit/DiskStyle.h"

#include <QPalette>

namespace UI {

QColor DiskStyle::cardFill(const QPalette& palette)
{
    QColor fill = palette.color(QPalette::WindowText);
    fill.setAlphaF(0.045f);
    return fill;
}

} // namespace UI
