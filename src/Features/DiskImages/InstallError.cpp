#include "Features/DiskImages/InstallError.h"

namespace Features::DiskImages {

QString InstallError::description() const
{
    switch (kind) {
    case Kind::invalidSignature:
        return QStringLiteral("The app's signature does not check out (") + first
            + QStringLiteral("). It may have been altered, so it was not installed.");
    case Kind::differentApp:
        return QStringLiteral("Applications already has a different app with this name (") + first
            + QStringLiteral("). It was left alone.");
    case Kind::running:
        return first + QStringLiteral(" is running. Quit it, then install.");
    case Kind::differentDeveloper:
        return QStringLiteral("The installed copy was made by ") + first + QStringLiteral(" and this one by ") + second
            + QStringLiteral(". An update from a different developer is not installed over it.");
    case Kind::copyFailed:
        return QStringLiteral("The app could not be copied: ") + first;
    case Kind::couldNotMount:
        return QStringLiteral("The disk image could not be opened here. If it shows a licence agreement, open it in the file manager first.");
    }
    return {};
}

} // namespace Features::DiskImages
