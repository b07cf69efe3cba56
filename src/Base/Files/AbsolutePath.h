#pragma once

#include <QString>

namespace Base {

// A path that outside text names (a file manager's address, a reply of
// another program), checked before anything is made in it: open(2) ends a
// name at its first NUL, and a path longer than the kernel takes fails
// anyway, slowly when tried name after name.
class AbsolutePath {
public:
    // Longest path the kernel takes, its closing NUL not counted.
    static constexpr qsizetype mostBytes = 4095;

    // Absolute, already clean ("/a/b", not "/a//b/" nor "/a/../b"), without
    // a control character, and at most `limit` bytes as the file system
    // spells it.
    static bool isPlain(const QString& path, qsizetype limit = mostBytes);
};

} // namespace Base
