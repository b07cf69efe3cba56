#pragma once

#include <QString>

#include <optional>

namespace Shell {

// What the favourites show of one command-palette action.
struct PaletteActionSummary {
    QString id;
    QString title;
    QString symbol;
    // A file whose icon is drawn in place of the symbol.
    std::optional<QString> iconPath;
    // Why the action cannot run now; nothing when it can.
    std::optional<QString> requirement;
};

} // namespace Shell
