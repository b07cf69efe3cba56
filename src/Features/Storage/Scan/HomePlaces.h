#pragma once

#include <QString>

namespace Features::Storage {

// The person's folders that the storage scans look in: the home folder and
// the XDG cache and data folders. Tests build one over a temporary folder.
struct HomePlaces {
    QString home;
    QString cache; // $XDG_CACHE_HOME, by default ~/.cache
    QString data;  // $XDG_DATA_HOME, by default ~/.local/share
    QString config; // $XDG_CONFIG_HOME, by default ~/.config

    // The current user's folders; relative XDG values are ignored, as the
    // XDG rules ask.
    static HomePlaces current();
    // The default XDG layout under `home`.
    static HomePlaces under(const QString& home);

    bool operator==(const HomePlaces&) const = default;
};

} // namespace Features::Storage
