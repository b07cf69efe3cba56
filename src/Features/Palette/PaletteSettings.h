#pragma once

#include "Core/Settings/Records/BookmarkBrowser.h"
#include "Core/Settings/Records/WebSearch.h"
#include "Core/Settings/Rules.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace Features::Palette {

// The palette's keys over the one settings store.
class PaletteSettings {
public:
    // The searches the person added. Stored data that does not decode reads
    // empty; the first write keeps it under a side key before replacing it.
    static const Core::Setting<QList<Core::WebSearch>> customWebSearches;
    // The id of the search the palette offers first.
    static inline const Core::Setting<QString> defaultWebSearch{QStringLiteral("palette.defaultWebSearch"),
                                                                QStringLiteral("google"), Core::Rules::text()};
    // Unknown names are dropped; stored sorted by name.
    static const Core::Setting<QSet<Core::BookmarkBrowser>> disabledBookmarkBrowsers;
    // Action id to the time of its last use, in seconds since 1970. One value
    // that is not a finite number reads the whole map as empty; a write
    // replaces the whole map.
    static const Core::Setting<QMap<QString, double>> actionHistory;
    static inline const Core::Setting<bool> searchesContacts{QStringLiteral("palette.searchesContacts"), false,
                                                             Core::Rules::switchValue()};
    // The act-on-selection shortcut, read and written as every global
    // shortcut is (Defaults::shortcut).
    static inline const QString selectionShortcut = QStringLiteral("palette.selectionShortcut");

    static QList<Core::SettingDeclaration> declarations();

    // The built-ins with the custom searches laid over them, decoded once per
    // stored bytes; custom data that does not decode gives the built-ins.
    static QList<Core::WebSearch> webSearches(const Core::SettingsRules& rules);
};

} // namespace Features::Palette
