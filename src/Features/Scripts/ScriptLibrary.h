#pragma once

#include "Features/Scripts/UserScript.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::Scripts {

// The scripts folder: every regular file in it is a palette command. Nothing
// is cached; each call reads the folder afresh.
class ScriptLibrary {
public:
    // The folder's scripts sorted by title, case ignored. Empty when the
    // folder cannot be read, or is not ours or writable by others: its files
    // run on a keystroke.
    static QList<UserScript> scripts(const QString& folder);
    // One file; a file that cannot be read gives the defaults.
    static UserScript read(const QString& path);
    // Whether a file or folder is ours and writable by us alone.
    static bool isOwnedPrivately(const QString& path);

    // The two examples, written 0700 under a free name; the path written,
    // or nothing on any failure.
    static std::optional<QString> createExample(const QString& folder);
    static std::optional<QString> createFilterExample(const QString& folder);
    // "new-command.sh", else "new-command-2.sh", "new-command-3.sh"...
    static QString freeName(const QString& folder, const QString& baseName);
};

} // namespace Features::Scripts
