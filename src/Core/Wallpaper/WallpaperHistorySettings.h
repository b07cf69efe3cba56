#pragma once

#include "Core/Settings/Rules.h"
#include "Core/Wallpaper/WallpaperHistory.h"

namespace Core {

// Where the wallpaper history is kept, declared once.
class WallpaperHistorySettings {
public:
    // JSON data; absent or undecodable reads empty. An empty history is
    // never stored: writing one removes the key.
    static inline const Setting<WallpaperHistory> previous{
        QStringLiteral("wallpaper.previous"), {},
        Rules::record<WallpaperHistory>([](const QByteArray& bytes) { return WallpaperHistory::decode(bytes); },
                                        [](const WallpaperHistory& history) { return history.encode(); })};
    // The earlier form, a dictionary of display number to path: read once
    // and removed.
    static inline const QString legacyKey = QStringLiteral("wallpaper.galleryPrevious");

    static QList<SettingDeclaration> declarations() { return {previous.declaration(), {legacyKey}}; }
};

} // namespace Core
