#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace Platform::Linux {

// The file manager's open windows and the folders they show, as its
// org.freedesktop.FileManager1 OpenWindowsWithLocations property tells:
// each window's object path with its locations, the shown folder first.
struct FileManagerWindows {
    QMap<QString, QStringList> locations;

    // The property's value, marshalled or as a map; none unless it is a
    // map of texts to lists of texts.
    static std::optional<FileManagerWindows> fromReply(const QVariant& value);

    // The folder the front window shows, as an absolute local path: the one
    // window's, else the one whose folder's name the active window's title
    // begins with ("Home" standing for `home`); none when no local folder is
    // shown or the title tells no single window.
    std::optional<QString> frontFolder(const std::optional<QString>& activeTitle, const QString& home) const;
};

} // namespace Platform::Linux
