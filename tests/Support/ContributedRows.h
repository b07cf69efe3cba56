#pragma once

#include "Shell/Palette/Action.h"
#include "Shell/Palette/PaletteSlot.h"

#include <QList>

#include <optional>

namespace Shell {
class Contributions;
}

// The rows of one opening from every source the features contributed at a
// slot, in the order they were added.
QList<Shell::Action> contributedRows(const Shell::Contributions& contributions, Shell::PaletteSlot slot);
// The row with that id at the slot; nothing when there is none.
std::optional<Shell::Action> contributedRow(const Shell::Contributions& contributions, Shell::PaletteSlot slot,
                                            const QString& id);
