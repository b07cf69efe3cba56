#pragma once

#include <QTemporaryDir>

#include <optional>

// A test process starts from a machine of its own, whatever desktop the
// suite is run in: a home, runtime folder and XDG folders of its own, no
// session or system bus, X display, sound server or agent of the person's,
// the C locale in UTC, and none of the desktop's or toolkit's choices. Tests
// that need any of those start their own. A process that a test starts
// inherits its parent's and keeps it.
class MachineIsolation {
public:
    MachineIsolation();
    MachineIsolation(const MachineIsolation&) = delete;
    MachineIsolation& operator=(const MachineIsolation&) = delete;

private:
    std::optional<QTemporaryDir> m_folder;
};
