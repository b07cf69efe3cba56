#pragma once

#include <QStringList>

namespace Platform {

// The key combinations the desktop itself has bound (its window manager,
// shell and media keys), as its settings write them: "<Super>Left" in
// GTK's form, "Meta+Shift+S" in Qt's. A desktop whose bindings are not read
// gives none. Quick: read on the GUI thread.
class DesktopKeyBindings {
public:
    virtual ~DesktopKeyBindings() = default;

    virtual QStringList accelerators() = 0;
};

} // namespace Platform
