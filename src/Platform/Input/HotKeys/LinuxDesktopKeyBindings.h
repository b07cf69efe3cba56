#pragma once

#include "Platform/Input/HotKeys/DesktopKeyBindings.h"
#include "Platform/Input/HotKeys/GnomeKeyBindings.h"

#include <QString>

namespace Platform::Linux {

// The bindings of the desktop the session names in XDG_CURRENT_DESKTOP:
// GNOME's through GSettings, KDE's from kglobalshortcutsrc in the
// configuration folder; any other desktop's are not read.
class LinuxDesktopKeyBindings : public DesktopKeyBindings {
public:
    LinuxDesktopKeyBindings();
    // As tests give them: the desktop's names, GNOME's reader and KDE's file.
    LinuxDesktopKeyBindings(QString desktops, GnomeKeyBindings gnome, QString kdeFile);

    QStringList accelerators() override;

private:
    QString m_desktops;
    GnomeKeyBindings m_gnome;
    QString m_kdeFile;
};

} // namespace Platform::Linux
