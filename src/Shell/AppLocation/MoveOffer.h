#pragma once

#include "Shell/AppLocation/AppLocation.h"

namespace Shell {

// Whether to ask, half a second after launch, to move the program to where
// it would stay. On Linux nowhere it can run from is a loose copy that moving
// would settle: packages and the person's own installs are where they belong,
// a build folder is a developer's, an image mount ends with the program and
// says nothing of where its image file lies, and a program started from the
// downloads folder was placed there on purpose, since nothing downloaded
// runs without being made executable. So the offer is never shown here.
class MoveOffer {
public:
    static bool isOffered(const AppLocation::Situation& situation);
};

} // namespace Shell
