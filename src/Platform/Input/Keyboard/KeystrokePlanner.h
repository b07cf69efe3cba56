#pragma once

#include "Platform/Input/Keyboard/TypingKeymap.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace Platform::Linux {

// Turns a text into the X key events that type it. A character the keymap
// has is pressed on its key, with its modifier keys held around it; one it
// lacks is typed on a spare key bound to its keysym first. The text goes in
// chunks of at most 16 UTF-16 units, never splitting a grapheme cluster, and
// a chunk's bindings come before its keys, so no binding a chunk types with
// changes under it. Bindings stay for later texts, the least recently used
// one taken over first: a window that reads the keymap only when it gets to
// the key still finds it bound. Return types "\n" (and "\r\n"), Tab "\t";
// other control characters are left out.
class KeystrokePlanner {
public:
    struct Step {
        enum class Kind { bind, press, release };
        Kind kind = Kind::press;
        uint8_t keycode = 0;
        // What a bind step puts on the key.
        uint32_t keysym = 0;

        bool operator==(const Step&) const = default;
    };

    static constexpr int chunkUnits = 16;

    // The steps that type `text`; nothing when a character can be typed
    // neither on its key nor on a spare one (none left, or a cluster needs
    // more than there are). The bindings are kept only for a plan given.
    std::optional<QList<Step>> plan(const QString& text, const TypingKeymap& keymap);

    // The keys bound by earlier plans, with their keysyms, least recently
    // used first.
    const QList<std::pair<uint8_t, uint32_t>>& bindings() const { return m_bindings; }
    // The keymap changed under them, or they were put back.
    void forgetBindings() { m_bindings.clear(); }
    void forget(uint8_t keycode);
    // The bindings as they were before a plan that was not carried out.
    void restoreBindings(QList<std::pair<uint8_t, uint32_t>> bindings) { m_bindings = std::move(bindings); }

    // The keysym that types a character; 0 for one left out.
    static uint32_t keysymOf(char32_t character);

private:
    QList<std::pair<uint8_t, uint32_t>> m_bindings;
};

} // namespace Platform::Linux
