#pragma once

#include <QString>

#include <optional>

namespace Platform {

// Which files share their data blocks as clones of one another (reflinked
// copies), so that removing one of them frees only what it holds alone.
// Synchronous and stateless; any thread may ask.
class CloneProbe {
public:
    struct Info {
        quint64 cloneId = 0; // never 0; files giving the same id are clones
        qint64 privateBytes = 0; // bytes no other file shares
        bool sharesAllBlocks = false;
        bool operator==(const Info&) const = default;
    };

    virtual ~CloneProbe() = default;
    // Nothing when the file system tells nothing of the file's sharing. A
    // symbolic link is looked at itself.
    virtual std::optional<Info> read(const QString& path) const = 0;
};

} // namespace Platform
