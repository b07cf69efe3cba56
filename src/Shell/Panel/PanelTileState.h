#pragma once

#include "Core/Appearance/Tint.h"
#include "Core/Settings/Records/PanelSection.h"

#include <QString>

#include <optional>

namespace Shell {

// What a home tile says under its title, and whether it is lit and in which
// colour (the accent when lit without a tint).
struct PanelTileState {
    QString status;
    bool isActive = false;
    std::optional<Core::Tint> tint;

    bool operator==(const PanelTileState&) const = default;

    // The line a section's tile shows while no service of its feature
    // publishes anything: its fixed line, "Reading…" or the zero form of its
    // count.
    static PanelTileState withoutService(Core::PanelSection section);
};

} // namespace Shell
