#pragma once

namespace Platform {
class UserDefaults;
}

namespace Shell {
class Contributions;
}

namespace Features::Disks {

class DiskService;

// What the disks bring the shell: the disk monitor as a background service,
// started at the stored interval while it is in demand, and stopped with
// the other monitors at teardown.
class DisksFeature {
public:
    static void registerWith(Shell::Contributions& contributions, DiskService& service, Platform::UserDefaults& settings);

    // Seconds between samples: "disks.pollInterval", 2 when absent or not
    // above 0, else held within 1 ... 10.
    static double pollInterval(const Platform::UserDefaults& settings);
};

} // namespace Features::Disks
