#pragma once

namespace Shell {
class Contributions;
}

namespace Features::Disks {

class DiskService;

// Hands the panel the Disks section over the disk service.
class DisksPanelSection {
public:
    static void registerWith(Shell::Contributions& contributions, DiskService& service);
};

} // namespace Features::Disks
