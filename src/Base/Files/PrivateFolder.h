#pragma once

#include <QString>

namespace Base {

// A folder only we can enter, for files that must not outlive the session or
// be seen by others (scripts handed to a terminal, captures, sockets):
// "$XDG_RUNTIME_DIR/Tessary/<name>", each level made 0700 and checked with
// lstat to be a real folder of ours that no one else may enter. Where that
// fails, "<name>" in the support folder.
class PrivateFolder {
public:
    static QString path(const QString& name);
    // The same under a given root, for tests.
    static QString path(const QString& name, const QString& runtimeRoot);

    // A real folder (not a link), ours, with no rights for group or others.
    static bool isOurs(const QString& folder);
};

} // namespace Base
