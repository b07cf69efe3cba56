#include "Features/Uninstaller/AppOwner.h"

namespace Features::Uninstaller {

std::optional<QString> managerName(AppOwner owner)
{
    switch (owner) {
    case AppOwner::flatpak:
        return QStringLiteral("Flatpak");
    case AppOwner::snap:
        return QStringLiteral("Snap");
    case AppOwner::package:
        return QStringLiteral("the package manager");
    case AppOwner::appImage:
    case AppOwner::ownEntry:
        break;
    }
    return std::nullopt;
}

} // namespace Features::Uninstaller
