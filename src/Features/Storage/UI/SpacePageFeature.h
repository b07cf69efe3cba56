#pragma once

#include "Features/Storage/UI/SpaceInspector.h"

namespace Shell {
class Contributions;
}

namespace Features::Storage {

// Brings the shell the Space page: built afresh each time it is shown over
// the shared model and stage, measuring the folder shown if nothing is
// shown yet, and stopping a measurement when the main window closes.
class SpacePageFeature {
public:
    static void registerWith(Shell::Contributions& contributions);
    // The person's home folder, mounted disks and file manager.
    static SpaceInspector::Environment systemEnvironment();
};

} // namespace Features::Storage
