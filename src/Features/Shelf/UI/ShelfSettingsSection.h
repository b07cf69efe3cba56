#pragma once

#include "UI/Settings/ShortcutRecorderMaker.h"

#include <QStringList>

#include <functional>

namespace UI {
class SettingsGroup;
}

namespace Features::Shelf {

// The "Shelf" section of the Shelf and Scratchpad pane: the panel's
// shortcut and a button that shows the panel whether a shortcut is set or
// not.
class ShelfSettingsSection {
public:
    static UI::SettingsGroup* make(const UI::KeyedRecorder& recorder, std::function<void()> showShelf);
    static QStringList labels();
};

} // namespace Features::Shelf
