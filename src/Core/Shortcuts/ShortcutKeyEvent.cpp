#include "Core/Shortcuts/ShortcutKeyEvent.h"

#include "Platform/Input/ModifierFlags.h"

#include <QHash>
#include <QKeyEvent>
#include <QKeySequence>

namespace Core {

namespace {

// Desktop keys by the stored key code of the key in the same place on a US
// keyboard; shifted symbols sit on the key that types them.
const QHash<int, uint32_t>& mainKeys()
{
    static const QHash<int, uint32_t> keys{
        {Qt::Key_A, 0}, {Qt::Key_S, 1}, {Qt::Key_D, 2}, {Qt::Key_F, 3}, {Qt::Key_H, 4}, {Qt::Key_G, 5},
        {Qt::Key_Z, 6}, {Qt::Key_X, 7}, {Qt::Key_C, 8}, {Qt::Key_V, 9}, {Qt::Key_section, 10}, {Qt::Key_B, 11},
        {Qt::Key_Q, 12}, {Qt::Key_W, 13}, {Qt::Key_E, 14}, {Qt::Key_R, 15}, {Qt::Key_Y, 16}, {Qt::Key_T, 17},
        {Qt::Key_1, 18}, {Qt::Key_Exclam, 18}, {Qt::Key_2, 19}, {Qt::Key_At, 19}, {Qt::Key_3, 20},
        {Qt::Key_NumberSign, 20}, {Qt::Key_4, 21}, {Qt::Key_Dollar, 21}, {Qt::Key_6, 22},
        {Qt::Key_AsciiCircum, 22}, {Qt::Key_5, 23}, {Qt::Key_Percent, 23}, {Qt::Key_Equal, 24},
        {Qt::Key_Plus, 24}, {Qt::Key_9, 25}, {Qt::Key_ParenLeft, 25}, {Qt::Key_7, 26}, {Qt::Key_Ampersand, 26},
        {Qt::Key_Minus, 27}, {Qt::Key_Underscore, 27}, {Qt::Key_8, 28}, {Qt::Key_Asterisk, 28}, {Qt::Key_0, 29},
        {Qt::Key_ParenRight, 29}, {Qt::Key_BracketRight, 30}, {Qt::Key_BraceRight, 30}, {Qt::Key_O, 31},
        {Qt::Key_U, 32}, {Qt::Key_BracketLeft, 33}, {Qt::Key_BraceLeft, 33}, {Qt::Key_I, 34}, {Qt::Key_P, 35},
        {Qt::Key_Return, 36}, {Qt::Key_L, 37}, {Qt::Key_J, 38}, {Qt::Key_Apostrophe, 39},
        {Qt::Key_QuoteDbl, 39}, {Qt::Key_K, 40}, {Qt::Key_Semicolon, 41}, {Qt::Key_Colon, 41},
        {Qt::Key_Backslash, 42}, {Qt::Key_Bar, 42}, {Qt::Key_Comma, 43}, {Qt::Key_Less, 43}, {Qt::Key_Slash, 44},
        {Qt::Key_Question, 44}, {Qt::Key_N, 45}, {Qt::Key_M, 46}, {Qt::Key_Period, 47}, {Qt::Key_Greater, 47},
        {Qt::Key_Tab, 48}, {Qt::Key_Backtab, 48}, {Qt::Key_Space, 49}, {Qt::Key_QuoteLeft, 50},
        {Qt::Key_AsciiTilde, 50}, {Qt::Key_Backspace, 51}, {Qt::Key_Escape, 53}, {Qt::Key_F17, 64},
        {Qt::Key_Clear, 71}, {Qt::Key_VolumeUp, 72}, {Qt::Key_VolumeDown, 73}, {Qt::Key_VolumeMute, 74},
        {Qt::Key_Enter, 76}, {Qt::Key_F18, 79}, {Qt::Key_F19, 80}, {Qt::Key_F20, 90}, {Qt::Key_F5, 96},
        {Qt::Key_F6, 97}, {Qt::Key_F7, 98}, {Qt::Key_F3, 99}, {Qt::Key_F8, 100}, {Qt::Key_F9, 101},
        {Qt::Key_F11, 103}, {Qt::Key_F13, 105}, {Qt::Key_F16, 106}, {Qt::Key_F14, 107}, {Qt::Key_F10, 109},
        {Qt::Key_F12, 111}, {Qt::Key_F15, 113}, {Qt::Key_Help, 114}, {Qt::Key_Home, 115},
        {Qt::Key_PageUp, 116}, {Qt::Key_Delete, 117}, {Qt::Key_F4, 118}, {Qt::Key_End, 119}, {Qt::Key_F2, 120},
        {Qt::Key_PageDown, 121}, {Qt::Key_F1, 122}, {Qt::Key_Left, 123}, {Qt::Key_Right, 124},
        {Qt::Key_Down, 125}, {Qt::Key_Up, 126},
    };
    return keys;
}

// Keys of the numeric keypad, which report the keypad modifier.
const QHash<int, uint32_t>& keypadKeys()
{
    static const QHash<int, uint32_t> keys{
        {Qt::Key_Period, 65}, {Qt::Key_Asterisk, 67}, {Qt::Key_Plus, 69}, {Qt::Key_Clear, 71},
        {Qt::Key_Slash, 75}, {Qt::Key_Enter, 76}, {Qt::Key_Minus, 78}, {Qt::Key_Equal, 81}, {Qt::Key_0, 82},
        {Qt::Key_1, 83}, {Qt::Key_2, 84}, {Qt::Key_3, 85}, {Qt::Key_4, 86}, {Qt::Key_5, 87}, {Qt::Key_6, 88},
        {Qt::Key_7, 89}, {Qt::Key_8, 91}, {Qt::Key_9, 92},
    };
    return keys;
}

std::optional<uint32_t> storedKeyCode(int key, bool onKeypad)
{
    if (onKeypad) {
        const auto found = keypadKeys().constFind(key);
        if (found != keypadKeys().cend())
            return *found;
    }
    const auto found = mainKeys().constFind(key);
    if (found == mainKeys().cend())
        return std::nullopt;
    return *found;
}

uint64_t flagsOf(Qt::KeyboardModifiers modifiers)
{
    uint64_t flags = 0;
    if (modifiers & Qt::MetaModifier)
        flags |= ModifierFlags::command;
    if (modifiers & Qt::AltModifier)
        flags |= ModifierFlags::option;
    if (modifiers & Qt::ControlModifier)
        flags |= ModifierFlags::control;
    if (modifiers & Qt::ShiftModifier)
        flags |= ModifierFlags::shift;
    if (modifiers & Qt::KeypadModifier)
        flags |= ModifierFlags::numericPad;
    return flags;
}

// What the key types without modifiers; keys that type nothing go by their
// name, so that the shortcut still reads sensibly ("F5").
QString characters(int key)
{
    switch (key) {
    case Qt::Key_Return: return QStringLiteral("\r");
    case Qt::Key_Enter: return QString(QChar(3));
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QStringLiteral("\t");
    case Qt::Key_Backspace: return QString(QChar(127));
    case Qt::Key_Escape: return QString(QChar(27));
    default: break;
    }
    if (key >= Qt::Key_Space && key <= 0xFF)
        return QString(QChar(key));
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

} // namespace

std::optional<ShortcutKeyEvent> ShortcutKeyEvent::fromQt(const QKeyEvent& event)
{
    const auto keyCode = storedKeyCode(event.key(), event.modifiers() & Qt::KeypadModifier);
    if (!keyCode)
        return std::nullopt;
    return ShortcutKeyEvent{flagsOf(event.modifiers()), *keyCode, characters(event.key())};
}

std::optional<uint32_t> ShortcutKeyEvent::keyCodeOf(int qtKey)
{
    return storedKeyCode(qtKey, false);
}

} // namespace Core
