#include "Shell/Controls/ControlGroup.h"

#include <algorithm>

namespace Shell {

int ControlGroup::enabledCount() const
{
    return static_cast<int>(
        std::count_if(controls.cbegin(), controls.cend(), [](const Control& control) { return control.isOn(); }));
}

QString ControlGroup::countLabel() const
{
    return QString::number(enabledCount()) + u'/' + QString::number(controls.size());
}

} // namespace Shell
