#pragma once

#include <QString>

#include <functional>

namespace App {

class Composition;

// Registers the palette's own row sources at their slots, then the sources
// the features contributed (Shell::Contributions::PaletteRows) at theirs.
class PaletteSources {
public:
    // What the palette's own rows use of the features' services, handed
    // over by the feature list.
    struct FromFeatures {
        // Tells the clipboard history that the last write was ours, not a copy.
        std::function<void()> ownClipboardWrite = {};
        // Types a text into the window in front, as the snippet expander does.
        std::function<void(const QString& text)> typeLiteral = {};
        // The scratchpad's window, and a new note in it.
        std::function<void()> openScratchpad = {};
        std::function<void()> newScratchNote = {};
    };

    static void install(Composition& composition, const FromFeatures& features);
};

} // namespace App
