#pragma once

#include <functional>

namespace Shell {
class Contributions;
}

namespace Features::Storage {

class StorageService;

// What storage brings the shell so far: closing the main window stops a scan
// that runs, first of the pages' long work.
class StorageFeature {
public:
    // `service` gives the service when there is one to stop.
    static void registerWith(Shell::Contributions& contributions, std::function<StorageService*()> service);
};

} // namespace Features::Storage
