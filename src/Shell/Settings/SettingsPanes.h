#pragma once

#include "Shell/Settings/SettingsPane.h"
#include "Shell/Settings/SettingsPaneGroupListing.h"

#include <QList>
#include <QString>

#include <optional>

namespace Shell {

class Contributions;

// The panes the features brought, as the sidebar lists and finds them: in
// their groups by position, each with the words it is found by (its
// navigation title, its synonyms, then every label of the pane and of the
// sections added to it). Made once per window from the contributions; a
// plain value.
class SettingsPanes {
public:
    struct Entry {
        SettingsPane pane;
        SettingsPaneGroup group;
        QString rawValue;
        QString navigationTitle;
        // Lower-cased, joined with single spaces.
        QString searchText;
    };

    SettingsPanes() = default;
    explicit SettingsPanes(const Contributions& contributions);

    // The id a window is opened at ("menuBar"), fixed for every pane.
    static QString id(SettingsPane pane);
    static std::optional<SettingsPane> fromID(const QString& id);
    static QString groupTitle(SettingsPaneGroup group);

    // In the sidebar's order.
    const QList<Entry>& entries() const { return m_entries; }
    const Entry* entry(SettingsPane pane) const;
    // One of the listed panes' raw values exactly, letter case and spaces
    // included ("Menu bar", not "Menu Bar").
    std::optional<SettingsPane> fromRawValue(const QString& rawValue) const;

    // Every group with a pane, each with all its panes.
    QList<SettingsPaneGroupListing> groups() const;
    // The groups narrowed to the panes whose words hold every word of the
    // query (split at spaces only, letter case ignored) as a substring; a
    // group left with no pane is dropped. No words: every group.
    QList<SettingsPaneGroupListing> matching(const QString& query) const;

private:
    QList<Entry> m_entries;
};

} // namespace Shell
