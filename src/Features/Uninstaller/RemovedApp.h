#pragma once

#include <QString>

namespace Features::Uninstaller {

// An app seen leaving this computer by hand: an AppImage that arrived in the
// Trash, or one that left ~/Applications, or a desktop entry its package
// manager took away. `path` is where it now lies in the Trash, or where it
// was.
struct RemovedApp {
    QString name;
    QString desktopID;
    QString path;

    bool operator==(const RemovedApp&) const = default;
};

} // namespace Features::Uninstaller
