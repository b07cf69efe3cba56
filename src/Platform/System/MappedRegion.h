#pragma once

#include <QByteArrayView>
#include <QtGlobal>

#include <optional>

namespace Platform::Linux {

// One line of /proc/<pid>/maps: the addresses, the access and, for a file,
// its path.
struct MappedRegion {
    quintptr start = 0;
    quintptr end = 0;
    bool readable = false;
    bool writable = false;
    bool executable = false;
    bool shared = false;
    // Empty for anonymous memory; "[heap]" and the like for the kernel's own.
    QByteArrayView path;

    // A file mapped shared that this process can only read: its pages are the
    // file's, so unmapping them loses nothing.
    bool isReadOnlySharedFile() const;

    static std::optional<MappedRegion> parse(QByteArrayView line);
};

} // namespace Platform::Linux
