#pragma once

#include "Features/Hub/HubModel.h"
#include "Features/Hub/HubTile.h"

#include <QString>

namespace Features::Hub {

// The words the hub panel shows around its tiles, as plain rules.
struct HubTileTexts {
    struct EmptyState {
        QString title;
        QString detail;
    };

    // The tile's small third line: its shortcut, else "Off in Settings"
    // while it is blocked, else a space that keeps the tiles one height.
    static QString shortcutLine(const HubTile& tile);
    // The title, and why it is blocked when it is.
    static QString help(const HubTile& tile);
    // What assistive technology reads after the title.
    static QString accessibilityValue(const HubTile& tile);
    // The footer's line for a selected tile that is blocked; empty otherwise.
    static QString problem(const HubTile& tile);
    // The footer's hint, which changes once digits type into the search.
    static QString hint(bool queryIsEmpty);
    static EmptyState emptyState(HubModel::Scope scope, bool queryIsEmpty);
    // The digit shown on the n-th tile of a page (0-based), when any.
    static QString digit(int indexOnPage, bool queryIsEmpty);
    static QString pageDotName(int page, int pageCount);
};

} // namespace Features::Hub
