#pragma once

#include <QString>

#include <optional>

namespace Features::Sound {

// The desktop entry the mixer draws an app's icon from, found by the app's
// desktop-file id. The id comes from the sound server's stream properties,
// which any program sets, so only a plain file name is looked up.
class AppDesktopEntry {
public:
    // A name with no folder in it and not hidden: "org.gnome.Rhythmbox3".
    static bool isPlainName(const QString& desktopId);
    // The entry's file in the applications folders, the person's before the
    // system's; nothing for an id that is no plain name or that no entry has.
    static std::optional<QString> locate(const QString& desktopId);
};

} // namespace Features::Sound
