#pragma once

#include <QString>

#include <optional>

namespace Platform {

// A menu item's shortcut as accessibility interfaces write it, in the GTK
// form ("<Control><Shift>s", also as the last of "mnemonic;path;shortcut")
// or the Qt form ("Ctrl+Shift+S"). Control, Alt and Shift keep their
// places in the mask of MenuElement; Super (Meta) is the command key.
struct MenuKeyBinding {
    QString character;
    int modifiers = 0;

    // Nothing for an empty text, a mnemonic alone, or one that does not read.
    static std::optional<MenuKeyBinding> parse(const QString& text);

    bool operator==(const MenuKeyBinding&) const = default;
};

} // namespace Platform
