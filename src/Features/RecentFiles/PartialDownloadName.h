#pragma once

#include <QString>

#include <optional>

namespace Features::RecentFiles {

// A browser's download in progress, recognised by the name the browser
// writes it under beside where the finished file will land.
struct PartialDownloadName {
    enum class Browser { safari, chromium, firefox };

    Browser browser = Browser::firefox;
    // Unknown while the browser has not been told it (Chromium's
    // "Unconfirmed 123.crdownload").
    std::optional<QString> finalName;

    bool operator==(const PartialDownloadName&) const = default;

    // `name` is a last path component. A package ending in ".download", a
    // file ending in ".crdownload" or ".part"; anything else gives none.
    static std::optional<PartialDownloadName> classify(const QString& name, bool isDirectory);
    static QString rawValue(Browser browser);
};

} // namespace Features::RecentFiles
