#include "Shell/Files/FileManagerRenamePlan.h"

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
                      + QStringLiteral(" items are selected. Renaming several at once is the file manager's own: "
                                       "File, Rename."));
    case Kind::text:
    case Kind::link:
        return refuse(QStringLiteral("Select a file or folder in the file manager to rename it."));
    case Kind::nothingSelected:
        return refuse(QStringLiteral("Nothing is selected in the file manager."));
    case Kind::needsPermission:
        return needsPermission();
    case Kind::failed:
        break;
    }
    return refuse(QStringLiteral("The file manager did not say what is selected."));
}

} // namespace Shell
