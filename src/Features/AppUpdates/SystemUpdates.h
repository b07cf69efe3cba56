#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace Features::AppUpdates {

// What the system's software sources say is upgradable, read once per check:
// apt's lists of the last update, Flatpak's user and system installations,
// and Snap. A manager that did not answer has no list.
struct SystemUpdates {
    std::optional<QHash<QString, QString>> apt; // package to its new version
    std::optional<QHash<QString, QString>> flatpak; // application id to its new version (may be empty)
    std::optional<QHash<QString, QString>> snap; // snap to its new version

    // `apt list --upgradable`: "name/suite version arch [upgradable from: old]".
    static QHash<QString, QString> parseApt(const QString& output);
    // `flatpak remote-ls --updates --app --columns=application,version`.
    static QHash<QString, QString> parseFlatpak(const QString& output);
    // `snap refresh --list`: a heading, then name and version first.
    static QHash<QString, QString> parseSnap(const QString& output);
};

} // namespace Features::AppUpdates
