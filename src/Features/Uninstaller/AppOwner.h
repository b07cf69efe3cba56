#pragma once

#include <QString>

#include <optional>

namespace Features::Uninstaller {

// Who put an app here. Only the person's own AppImages and entries may go;
// what a package manager installed is removed there.
enum class AppOwner {
    appImage,
    ownEntry,
    flatpak,
    snap,
    package,
};

// The manager to name in a refusal; nothing for the person's own apps.
std::optional<QString> managerName(AppOwner owner);

} // namespace Features::Uninstaller
