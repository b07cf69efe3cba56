#pragma once

#include <QString>

#include <optional>

namespace Features::Uninstaller {

// One item an app keeps: the app itself or something it left in the home
// folder. The path is its identity, so the same item found twice is one.
struct AppLeftover {
    enum class Kind {
        application,
        support,
        cache,
        preferences,
        container,
        savedState,
        logs,
        cookies,
        launchAgent,
        scripts,
        // What goes with an AppImage: the menu entry written for it and the
        // icon that entry alone shows.
        menuEntry,
        icon,
    };

    QString id; // the item's path
    Kind kind = Kind::application;
    QString path;
    std::optional<qint64> bytes; // allocated bytes, once measured

    static AppLeftover at(const QString& path, Kind kind) { return {path, kind, path, std::nullopt}; }

    static QString rawValue(Kind kind);
    // Exactly the raw values, case and all; nothing for any other text.
    static std::optional<Kind> kindFromRawValue(const QString& text);
    static QString label(Kind kind);
    static QString explanation(Kind kind);
    // The app itself and what goes with it: kept when the app is kept.
    static bool goesWithApp(Kind kind) { return kind == Kind::application || kind == Kind::menuEntry || kind == Kind::icon; }

    bool operator==(const AppLeftover&) const = default;
};

} // namespace Features::Uninstaller
