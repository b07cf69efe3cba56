#pragma once

#include "Core/Settings/Records/PanelSection.h"
#include "Shell/MainWindow/MainDestination.h"

#include <QString>

#include <optional>

namespace Shell {

// What the drop-down panel's sections are called, what each is for, its
// symbol and the main-window page that shows the same subject at full size.
class PanelSectionDescriptions {
public:
    static QString title(Core::PanelSection section);
    static QString summary(Core::PanelSection section);
    static QString symbol(Core::PanelSection section);
    static std::optional<MainDestination> page(Core::PanelSection section);
};

} // namespace Shell
