#pragma once

namespace App {

class Composition;

// The one place where the palette's row sources are registered: a feature
// brings its rows with one source and one line here, in the order the
// palette asks them.
class PaletteSources {
public:
    static void install(Composition& composition);
};

} // namespace App
