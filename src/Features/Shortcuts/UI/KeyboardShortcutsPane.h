#pragma once

#include "Features/Shortcuts/KeyboardShortcutsModel.h"
#include "Features/Shortcuts/UI/ShortcutRecorderField.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace Features::Shortcuts {

// The settings window's Keyboard Shortcuts pane: a search, the summary, what
// needs attention, every feature shortcut by group with a recorder on each
// row, and the palette actions bound to keys. Changes of the registry and of
// the action store redraw it, at most once per turn of the event loop.
class KeyboardShortcutsPane : public QWidget {
    Q_OBJECT
public:
    // Switches the settings window to a pane.
    using Navigate = std::function<void(const QString& pane)>;

    KeyboardShortcutsPane(ShortcutCatalogue& catalogue, ActionShortcuts& actions, Navigate navigate,
                          ShortcutRecorderField::Hooks recorderHooks, QWidget* parent = nullptr);

    KeyboardShortcutsModel& model() { return m_model; }
    void setQuery(const QString& query);
    // The section headings shown now, top to bottom.
    QStringList sectionTitles() const { return m_sectionTitles; }
    QString summaryText() const;
    int redrawCount() const { return m_redraws; }

    void scheduleRedraw();

private:
    void redraw();
    void addSection(const QString& title, QWidget* header = nullptr);
    void addEntryRow(const ShortcutEntry& entry);
    void addActionRow(const ActionShortcutBinding& binding);
    void addRow(const KeyboardShortcutsModel::Row& row, std::function<void(const std::optional<Core::GlobalShortcut>&)> write,
                std::function<std::optional<Core::GlobalShortcut>()> read);
    QWidget* groupHeader(const KeyboardShortcutsModel::Group& group);

    ShortcutCatalogue& m_catalogue;
    ShortcutRecorderField::Hooks m_recorderHooks;
    KeyboardShortcutsModel m_model;
    Navigate m_navigate;
    QLineEdit* m_search;
    QLabel* m_summaryIcon;
    QLabel* m_summary;
    QWidget* m_content = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    QVBoxLayout* m_scrollLayout = nullptr;
    QStringList m_sectionTitles;
    bool m_redrawPending = false;
    int m_redraws = 0;
};

} // namespace Features::Shortcuts
