#include "Shell/Files/FileManagerRenamePlan.h"

#include "Base/Text/PlatformWording.h"
#include "Platform/Desktop/Files/FileManager.h"

namespace Shell {

FileManagerRenamePlan FileManagerRenamePlan::from(const Platform::FileManagerSelection& selection)
{
    using Kind = Platform::FileManagerSelection::Kind;
    switch (selection.kind) {
    case Kind::files:
        if (selection.paths.size() == 1)
            return rename(selection.paths.first());
        return refuse(QString::number(selection.paths.size())
                      + Base::PlatformWording::text(QStringLiteral(" items are selected. Renaming several at once is Finder's own: File, Rename.")));
    case Kind::text:
    case Kind::link:
        return refuse(Base::PlatformWording::text(QStringLiteral("Select a file or folder in Finder to rename it.")));
    case Kind::nothingSelected:
        return refuse(Base::PlatformWording::text(QStringLiteral("Nothing is selected in Finder.")));
    case Kind::needsPermission:
        return needsPermission();
    case Kind::failed:
        break;
    }
    return refuse(Base::PlatformWording::text(QStringLiteral("Finder did not say what is selected.")));
}

} // namespace Shell
