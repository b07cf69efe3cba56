#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Features::Hub {

// One tile of the hub: a place the person can open, or a favourite palette
// action ("row:" and the action id). Titles may come from outside (bookmarks,
// file names), so they are shown as plain text.
struct HubTile {
    QString id;
    QString title;
    QString symbol;
    QStringList keywords;
    // The global shortcut that opens the tile's target, as the desktop writes it.
    std::optional<QString> shortcut;
    // Why the target cannot open now.
    std::optional<QString> requirement;
    // Only while there is a requirement.
    std::optional<QString> fixTitle;

    bool operator==(const HubTile&) const = default;
};

} // namespace Features::Hub
