#pragma once

#include "Core/Settings/Records/PanelSection.h"

#include <QString>

#include <optional>

namespace Shell {

class PanelSectionAvailability;

// The requirement texts every switch shares, in this desktop's words.
class ControlRequirement {
public:
    static QString needsAccessibility();
    static QString needsShortcut();
    static QString shortcutTaken();
    static QString notAvailable();

    // Nothing while the panel shows the section; else asks for it.
    static std::optional<QString> section(const PanelSectionAvailability& availability, Core::PanelSection section);
};

} // namespace Shell
