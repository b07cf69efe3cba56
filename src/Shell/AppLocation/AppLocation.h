#pragma once

#include <QString>

namespace Platform {
class ApplicationLocationFacts;
}

namespace Shell {

// Where the running program lies, in the classes a Linux desktop knows: a
// package's install, the person's own install, a developer's build folder,
// a read-only image mounted to run it, the downloads folder, or elsewhere.
// Pure classification over file-system facts; it changes nothing.
class AppLocation {
public:
    enum class Kind { systemInstall, userInstall, buildFolder, imageMount, downloads, elsewhere };

    struct Situation {
        Kind kind = Kind::elsewhere;
        // The image's mount point, for `imageMount` only.
        QString volume;

        bool operator==(const Situation&) const = default;
        // The class's name with its volume, as "Running from: " logs it.
        QString description() const;
    };

    // The file that marks a build folder's project: the build system's file
    // at the root of the source tree.
    static const QString projectManifest;

    // The first rule that matches decides: under /usr or /opt; directly in
    // ~/.local/bin; in a "build" folder, or one folder below it, beside the
    // project manifest; on a read-only volume other than the root; directly
    // in the downloads folder. Paths compare as exact strings, cleaned of
    // "." and "..".
    static Situation current(Platform::ApplicationLocationFacts& facts);
};

} // namespace Shell
