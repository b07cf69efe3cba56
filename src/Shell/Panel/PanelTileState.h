#pragma once

#include "Core/Appearance/Tint.h"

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

    // What a section's tile shows, unlit, while no service of its feature
    // publishes anything: the line the section gives for it (a fixed line or
    // the zero form of its count), else "Reading…".
    static PanelTileState withoutService(const QString& line = {});
};

} // namespace Shell
