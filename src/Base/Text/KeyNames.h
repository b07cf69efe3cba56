#pragma once

#include <QString>

namespace Base {

// Key combinations as the desktop writes them: "Ctrl+L", "Shift+Super+Space",
// "Ctrl+Return". Modifiers come in the order Ctrl, Alt, Shift, Super, and
// named keys take Qt's native names, so a hint, a row, a menu and the
// recorder all read the same way.
class KeyNames {
public:
    enum Modifier : unsigned {
        control = 1u << 0,
        alt = 1u << 1,
        shift = 1u << 2,
        super = 1u << 3,
    };

    // The modifiers joined with "+", then the key's name.
    static QString combination(unsigned modifiers, const QString& key);

    // A key's name: a named key ("return", "escape", "backspace", "left",
    // " ", any case, and the desktop's key names such as "Page_Up" or
    // "bracketleft") by its shown name ("Return", "Esc", "Backspace", "Left",
    // "Space", "PgUp", "["); any other key as its character in capitals.
    static QString key(const QString& key);
};

} // namespace Base
