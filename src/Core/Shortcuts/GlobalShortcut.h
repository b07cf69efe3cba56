#pragma once

#include "Platform/Input/HotKeys/HotKeyModifiers.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace Core {

struct ShortcutKeyEvent;

// One global shortcut as stored: a virtual key code, modifier bits and the
// character the key produced when it was recorded. The numbering of keys and
// modifier bits is the stored form the settings files hold; the hot-key
// backend translates it to the desktop's keys.
struct GlobalShortcut {
    static constexpr uint32_t cmdKey = Platform::HotKeyModifiers::cmdKey;
    static constexpr uint32_t shiftKey = Platform::HotKeyModifiers::shiftKey;
    static constexpr uint32_t optionKey = Platform::HotKeyModifiers::optionKey;
    static constexpr uint32_t controlKey = Platform::HotKeyModifiers::controlKey;

    uint32_t keyCode = 0;
    uint32_t carbonModifiers = 0;
    QString character; // lower-cased; " " for Space

    bool operator==(const GlobalShortcut&) const = default;

    // As the desktop writes it ("Shift+Super+Space"): Command is Super.
    QString displayString() const;

    // What the shortcut recorder makes of a key-down: nothing unless Command,
    // Option or Control is held and the key gives characters.
    static std::optional<GlobalShortcut> fromEvent(const ShortcutKeyEvent& event);

    // The stored modifier bits of Command, Shift, Option and Control in a
    // set of modifier flags; every other flag is dropped.
    static uint32_t carbonModifiersOf(uint64_t flags);

    QJsonObject toJson() const;
    // Nothing unless all three members are present with the right types.
    static std::optional<GlobalShortcut> fromJson(const QJsonObject& object);

    // Offered in this order when the person never chose a palette shortcut.
    static const QList<GlobalShortcut>& commandPaletteCandidates();
};

} // namespace Core
