#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace Core {

// One application the person can start: its name in the person's language,
// its desktop-file id ("org.gnome.Nautilus") and its desktop entry's file,
// links resolved.
struct LaunchableApp {
    QString name;
    std::optional<QString> desktopID;
    QUrl url;

    friend bool operator==(const LaunchableApp&, const LaunchableApp&) = default;
};

} // namespace Core
