#pragma once

#include <QString>

#include <optional>

namespace Core {
class AppImageFile;
}

namespace Features::DiskImages {

// Who an app says it is: its id and version.
struct BundleInfo {
    std::optional<QString> identifier;
    std::optional<QString> version;

    // What an AppImage's own entry says (its id, X-AppImage-Version); both
    // absent when it cannot be read. Reads the file.
    static BundleInfo of(Core::AppImageFile& appImages, const QString& path);

    bool operator==(const BundleInfo&) const = default;
};

} // namespace Features::DiskImages
