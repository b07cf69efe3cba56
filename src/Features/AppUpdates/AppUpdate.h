#pragma once

#include "Features/AppUpdates/UpdatableApp.h"

#include <QString>
#include <QUrl>

#include <optional>
#include <variant>

namespace Features::AppUpdates {

// One available update and where it comes from.
struct AppUpdate {
    struct Homebrew {
        QString token;
        bool operator==(const Homebrew&) const = default;
    };
    // The system's software sources: the manager, its package or ref, and
    // the app's id for the software centre.
    struct SoftwareCentre {
        SoftwareManager manager = SoftwareManager::apt;
        QString package;
        QString appID;
        bool operator==(const SoftwareCentre&) const = default;
    };
    // The developer's own feed: its release notes, or the page to fetch the
    // new file from.
    struct DeveloperFeed {
        std::optional<QUrl> releaseNotes;
        std::optional<QUrl> download;
        bool operator==(const DeveloperFeed&) const = default;
    };
    using Source = std::variant<Homebrew, SoftwareCentre, DeveloperFeed>;

    UpdatableApp app;
    QString available;
    Source source;

    const QString& id() const { return app.path; }
    bool operator==(const AppUpdate&) const = default;
};

} // namespace Features::AppUpdates
