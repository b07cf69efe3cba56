#pragma once

#include <QString>

namespace Features::Welcome {

// The welcome's first line on where Tessary lives: its tray icon, or, on a
// desktop that shows no tray, how to get one there and where Tessary is
// meanwhile.
class WelcomeTrayHint {
public:
    // `currentDesktop` is XDG_CURRENT_DESKTOP ("ubuntu:GNOME").
    static QString text(bool hasTray, const QString& currentDesktop);
    // The sections step's opening: where the panel is.
    static QString sectionsLead(bool hasTray);
};

} // namespace Features::Welcome
