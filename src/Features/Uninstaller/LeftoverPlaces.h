#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace Features::Uninstaller {

// The folders an app keeps its things in: the home folder and the XDG base
// folders, each an absolute path.
struct LeftoverPlaces {
    QString home;
    QString dataHome;
    QString cacheHome;
    QString configHome;
    QString stateHome;

    // An XDG variable that is unset, empty or relative falls back to its
    // standard place under `home`.
    static LeftoverPlaces forHome(const QString& home, const QProcessEnvironment& environment);
};

} // namespace Features::Uninstaller
