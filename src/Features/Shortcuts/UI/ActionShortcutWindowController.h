#pragma once

#include "Features/Shortcuts/UI/ActionShortcutWindow.h"

#include <QPointer>

namespace Features::Shortcuts {

// Keeps at most one Shortcut window: showing it again, for any action,
// closes the open one first. Nothing is lost, since every change was
// applied when it was recorded.
class ActionShortcutWindowController {
public:
    ActionShortcutWindowController(ShortcutCatalogue& catalogue, ShortcutRecorderField::Hooks hooks);
    ~ActionShortcutWindowController();

    void show(const QString& title, const ActionShortcutWindow::Shortcut& current, ActionShortcutWindow::Assign assign);
    ActionShortcutWindow* window() const { return m_window; }

private:
    ShortcutCatalogue& m_catalogue;
    ShortcutRecorderField::Hooks m_hooks;
    QPointer<ActionShortcutWindow> m_window;
};

} // namespace Features::Shortcuts
