#pragma once

namespace Shell {
class Contributions;
}

namespace Features::RecentFiles {

class RecentFilesService;

// What recent files bring the shell: the folder watcher as a background
// service while it is in demand, stopped with the other monitors at teardown.
class RecentFilesFeature {
public:
    static void registerWith(Shell::Contributions& contributions, RecentFilesService& service);
};

} // namespace Features::RecentFiles
