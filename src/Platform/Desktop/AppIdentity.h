#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {

// A running application as every feature names it: its desktop-file id (the
// file's name under an applications folder, without ".desktop", folders
// joined with "-") and the entry's Name. A window is matched to an entry by
// its WM_CLASS (the entry's StartupWMClass, else the id itself, whole or its
// last dotted part), else by its process's executable against the entry's
// Exec: where several entries run it, the one that runs it with no further
// arguments. A window no entry claims keeps its class (else its program's
// name) as both id and name.
struct AppIdentity {
    QString id;
    QString name;
    QString icon{}; // the entry's Icon=: a theme's icon name or an image's path
    bool isTerminalEmulator = false; // its entry's Categories has TerminalEmulator

    bool operator==(const AppIdentity&) const = default;

    // What is known of a window's owner: WM_CLASS's instance and class, and
    // the file name of the process's executable (empty when unknown).
    struct Owner {
        QString instance;
        QString windowClass;
        QString executable;
    };

    // Nothing when the owner gives nothing to go by. Earlier folders win over
    // later ones for the same id.
    static std::optional<AppIdentity> of(const Owner& owner, const QStringList& applicationFolders);
    // $XDG_DATA_HOME/applications, then each of $XDG_DATA_DIRS/applications.
    static QStringList applicationFolders();
};

} // namespace Platform
