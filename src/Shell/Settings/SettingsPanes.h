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
// sections added to it). The one ranking of panes for a query, which the
// settings window's search and the palette's settings rows both use. Made
// from the contributions; a plain value.
class SettingsPanes {
public:
    struct Entry {
        SettingsPane pane;
        SettingsPaneGroup group;
        QString rawValue;
        QString navigationTitle;
        // Lower-cased, joined with single spaces.
        QString searchText;
        // The same words apart, lower-cased, for the ranking.
        QString titleText;
        QStringList synonymTexts;
        QStringList labelTexts;
        // The labels as the pane shows them, in the same order.
        QStringList labels = {};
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
    // The panes `matching` finds, best first, equal ones in sidebar order.
    QList<SettingsPane> ranked(const QString& query) const;
    // How well a listed pane answers the words (lower-cased): nothing unless
    // it holds every one; else, per word, where it is found best: at a word's
    // start in the navigation title 6, inside it 4, in a synonym 3 or 2, in a
    // label 2 or 1. No words: 0.
    std::optional<int> score(SettingsPane pane, const QStringList& words) const;
    static std::optional<int> score(const Entry& entry, const QStringList& words);
    // The setting a search leads to within the pane: nothing where the
    // pane's title holds every word (its top answers); else the label that
    // holds the words best (most of them, at a word's start before inside),
    // the first among equals, as the pane shows it.
    std::optional<QString> setting(SettingsPane pane, const QStringList& words) const;
    // The query as the ranking reads it.
    static QStringList words(const QString& query);

private:
    QList<Entry> m_entries;
};

} // namespace Shell
