#pragma once

#include "Features/Uninstaller/AppLeftover.h"
#include "Features/Uninstaller/AppOwner.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Features::Uninstaller {

// An app of this desktop: a desktop entry the app list shows, or an AppImage.
// `desktopID` is the desktop-file id (an AppImage's: its embedded entry's) and
// the identity; `path` is the AppImage, the Flatpak deploy folder, /snap/<name>
// or else the entry file. The window class and the program the entry starts
// are further names its data goes by.
struct InstalledApp {
    QString desktopID;
    QString name;
    QString path;
    QString windowClass; // StartupWMClass
    QString program; // the file name of Exec's program
    AppOwner owner = AppOwner::ownEntry;
    // What goes with an AppImage: the menu entries written for it and the
    // icon file they alone show. Items of its review like any other.
    QList<AppLeftover> companions;
    // The entry's Icon: a theme name or a file.
    QString icon = {};
    // An AppImage's own picture (PNG or SVG), for when `icon` names nothing here.
    QByteArray iconData = {};

    const QString& id() const { return desktopID; }
    bool operator==(const InstalledApp&) const = default;
};

} // namespace Features::Uninstaller
