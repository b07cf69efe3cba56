#pragma once

#include "Shell/MainWindow/MainDestination.h"
#include "Shell/MainWindow/MainPage.h"

#include <functional>
#include <map>

namespace Shell {
class Contributions;
}

namespace Features::Storage {

class StorageService;

// What storage brings the shell: its pages, and closing the main window
// stops a scan that runs, first of the pages' long work.
class StorageFeature {
public:
    using PageMakers = std::map<Shell::MainDestination, std::function<Shell::MainPage()>>;

    // `service` gives the service when there is one to stop; `pages` makes
    // the storage pages (the widgets come from the feature's UI folder).
    static void registerWith(Shell::Contributions& contributions, std::function<StorageService*()> service,
                             const PageMakers& pages = {});
};

} // namespace Features::Storage
