#pragma once

#include "Shell/Contributions.h"

namespace Tests {

// Every settings pane with its stored raw value, titles, symbol, tint,
// group, position and words, as the features bring them once all have
// landed; no views.
QList<Shell::Contributions::SettingsPane> allSettingsPanes();

} // namespace Tests
