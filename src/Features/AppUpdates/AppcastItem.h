#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace Features::AppUpdates {

// One item of a developer's XML update feed.
struct AppcastItem {
    std::optional<QString> version;
    std::optional<QString> shortVersion;
    std::optional<QString> minimumSystemVersion;
    std::optional<QString> channel; // set: not the default channel
    std::optional<QUrl> releaseNotes; // https only
    std::optional<QString> title;

    bool operator==(const AppcastItem&) const = default;
};

} // namespace Features::AppUpdates
