#pragma once

#include <QString>

#include <optional>

namespace Shell {

// What the palette's actions will work on (the text or files selected in the
// application in front), as the palette shows it in its chip.
struct PaletteTarget {
    QString title;
    QString detail;
    // A system symbol name, shown when there is no file to take the icon of.
    QString symbol;
    // A file whose icon stands for the target.
    std::optional<QString> iconPath;

    friend bool operator==(const PaletteTarget&, const PaletteTarget&) = default;
};

} // namespace Shell
