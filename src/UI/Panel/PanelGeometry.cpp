#include "UI/Panel/PanelGeometry.h"

#include <algorithm>
#include <cmath>

namespace UI {

double PanelGeometry::unitClamped(double value)
{
    if (std::isnan(value))
        return 0;
    return std::clamp(value, 0.0, 1.0);
}

double PanelGeometry::sliderFillWidth(double value, double width, double height)
{
    return (width - height) * unitClamped(value) + height;
}

double PanelGeometry::sliderValueAt(double x, double width, double height)
{
    double offset = x - height / 2;
    // A slider hardly wider than it is tall would divide by almost nothing.
    if (width - height >= 1)
        offset /= width - height;
    return unitClamped(offset);
}

} // namespace UI
