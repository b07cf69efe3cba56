#pragma once

#include "Shell/Contributions.h"

namespace Tests {

// Every panel section with its title, symbol, summary, words, page and tile
// line without a service, as the features bring them to the application
// composed on fakes, in declaration order; no views, tiles or availability.
QList<Shell::Contributions::PanelSection> allPanelSections();

// One of them.
Shell::Contributions::PanelSection describedPanelSection(Core::PanelSection section);

// A set of contributions holding only those descriptions, as features that
// bring no view of their section yet would.
Shell::Contributions describedPanelSections();

} // namespace Tests
