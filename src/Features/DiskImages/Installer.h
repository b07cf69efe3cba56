#pragma once

#include "Base/Result.h"
#include "Features/DiskImages/InstallError.h"
#include "Features/DiskImages/InstallPlan.h"

#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace Features::DiskImages {

// Puts an AppImage in place: a copy made beside the destination under a
// hidden name no one else can have taken, written to disk, made runnable by
// its owner and checked there; a fresh install renames it into place, a
// replacement swaps it with the installed copy in one step and then trashes
// the old one. Blocks on the copy: call it off the GUI thread.
class Installer {
public:
    // Moves one file to the Trash.
    using TrashItem = std::function<Base::Result<void>(const QString& path)>;
    // Why the hidden copy, at the path given, may not be installed; nothing
    // when it may.
    using CheckCopy = std::function<std::optional<InstallError>(const QString& copy)>;

    // Whether the install is to stop where it is.
    using Stopped = std::function<bool()>;

    // The installed app's path, or why not (copyFailed, or what `check`
    // said of the bytes copied). Whatever fails, the installed copy stays
    // and no hidden copy is left behind. Once `stopped` says so the copy
    // stops within a read and is removed; the installed copy stays.
    static std::variant<QString, InstallError> install(const QString& app, const InstallPlan& plan, const TrashItem& trash,
                                                       const CheckCopy& check = {}, const Stopped& stopped = {});

    // Removes the hidden copies of ours (temporaryPath) a process killed
    // while it installed left in `folder`; how many went.
    static int sweepTemporaries(const QString& folder);

    // Where the copy is made: "." and the destination's name, ".tessary-"
    // and eight characters of `uniquePart`.
    static QString temporaryPath(const QString& destination, const QString& uniquePart);

    // Whether a downloaded AppImage may go to the Trash after it was
    // installed: ".AppImage" in any case, inside `home`.
    static bool canTrash(const QString& path, const QString& home);
};

} // namespace Features::DiskImages
