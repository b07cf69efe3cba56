#pragma once

#include "Features/Shortcuts/ActionShortcutBinding.h"
#include "Features/Shortcuts/ShortcutEntry.h"

#include <QHash>
#include <QList>

#include <optional>

namespace Features::Shortcuts {

class ShortcutCatalogue;
class ActionShortcuts;

// What the Keyboard Shortcuts pane shows for a search text: the summary,
// the entries that need attention, the catalogue's groups and the palette
// actions bound to keys. It keeps only the search text and the last refusal
// per action; every state is computed afresh on each read. GUI thread only.
class KeyboardShortcutsModel {
public:
    struct Group {
        QString title;
        QList<ShortcutEntry> entries;
    };

    struct Row {
        QString title;
        std::optional<QString> message;
        bool isProblem = false;
        std::optional<Core::GlobalShortcut> shortcut;
        QString owner;
    };

    struct Summary {
        int setCount = 0;
        int problemCount = 0;
        QString text() const;
        bool hasProblems() const { return problemCount > 0; }
    };

    KeyboardShortcutsModel(ShortcutCatalogue& catalogue, ActionShortcuts& actions);

    QString query;

    // Every word of the search text occurs in the texts joined by spaces.
    static bool matches(const QString& query, const QStringList& texts);
    static QList<Group> groups(const QString& query, const QList<ShortcutEntry>& entries);
    static QList<ActionShortcutBinding> bindings(const QList<ActionShortcutBinding>& bindings, const QString& query);
    // "Open " + the pane's navigation title + " Settings".
    static QString settingsLinkText(const QString& pane);

    QList<Group> groups() const;
    QList<ActionShortcutBinding> matchingBindings() const;
    // Empty while searching.
    QList<ShortcutEntry> needsAttention() const;
    bool hasAnyBinding() const;
    Summary summary() const;
    // "No shortcut matches “…”." when nothing matches, else none.
    std::optional<QString> noMatchText() const;

    Row row(const ShortcutEntry& entry) const;
    Row actionRow(const ActionShortcutBinding& binding) const;
    void write(const ShortcutEntry& entry, const std::optional<Core::GlobalShortcut>& shortcut);
    void assign(const ActionShortcutBinding& binding, const std::optional<Core::GlobalShortcut>& shortcut);

    const QHash<QString, QString>& actionProblems() const { return m_actionProblems; }
    int revision() const { return m_revision; }

private:
    ShortcutCatalogue& m_catalogue;
    ActionShortcuts& m_actions;
    QHash<QString, QString> m_actionProblems;
    int m_revision = 0;
};

} // namespace Features::Shortcuts
