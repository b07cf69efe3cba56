#pragma once

namespace Core {
class Defaults;
}

namespace Shell {
class Contributions;
}

namespace Features::Palette {

class AppIndex;
class CommandPaletteController;
class BookmarkIndex;
class ContactDirectory;

// What the palette's sources, answers and settings bring the shell: the
// Command Palette settings pane, and at its one launch step the app index
// and the dictionary warmed in the background, so the first opening of the
// palette waits for neither.
class PaletteFeature {
public:

    // The launcher sources the pane and the warm-up work on.
    struct Sources {
        AppIndex& apps;
        BookmarkIndex& bookmarks;
        ContactDirectory& contacts;
    };

    static void registerWith(Shell::Contributions& contributions, Core::Defaults& defaults, Sources sources);
    // The palette's two shortcuts, at their launch steps and whenever their
    // settings change, and the status menu's line that opens it and shows
    // its shortcut while that is registered.
    static void registerPalette(Shell::Contributions& contributions, Core::Defaults& defaults,
                                CommandPaletteController& controller);
};

} // namespace Features::Palette
