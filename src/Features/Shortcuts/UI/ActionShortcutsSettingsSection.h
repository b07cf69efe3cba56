#pragma once

#include "UI/Settings/SettingsGroup.h"

namespace Features::Shortcuts {

class ActionShortcutStore;

// The Command Palette pane's "Action shortcuts": every palette action with a
// global shortcut, its keys, whether another program holds them, and Remove;
// or a line saying how to assign one. Follows the store while shown.
class ActionShortcutsSettingsSection : public UI::SettingsGroup {
    Q_OBJECT
public:
    explicit ActionShortcutsSettingsSection(ActionShortcutStore& store, QWidget* parent = nullptr);

    static const QString noneYet;
    static const QString taken;
    static QStringList labels();

private:
    void fill();

    ActionShortcutStore& m_store;
    QWidget* m_rows = nullptr;
};

} // namespace Features::Shortcuts
