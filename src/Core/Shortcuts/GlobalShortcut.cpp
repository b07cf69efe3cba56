#include "Core/Shortcuts/GlobalShortcut.h"

#include "Base/Text/JsonNumber.h"
#include "Base/Text/KeyNames.h"
#include "Core/Shortcuts/ShortcutKeyEvent.h"
#include "Platform/Input/ModifierFlags.h"

#include <QJsonValue>

namespace Core {

namespace {

QString keyName(const GlobalShortcut& shortcut)
{
    switch (shortcut.keyCode) {
    case 36: return QStringLiteral("return");
    case 48: return QStringLiteral("tab");
    case 49: return QStringLiteral("space");
    case 51: return QStringLiteral("backspace");
    case 53: return QStringLiteral("escape");
    case 117: return QStringLiteral("delete");
    case 123: return QStringLiteral("left");
    case 124: return QStringLiteral("right");
    case 125: return QStringLiteral("down");
    case 126: return QStringLiteral("up");
    default: return shortcut.character;
    }
}

// A JSON number that is a whole number within 32 bits, or nothing.
std::optional<uint32_t> unsigned32(const QJsonValue& value)
{
    const auto number = Base::JsonNumber::whole(value, 0, UINT32_MAX);
    return number ? std::optional<uint32_t>(uint32_t(*number)) : std::nullopt;
}

} // namespace

QString GlobalShortcut::displayString() const
{
    // Command is grabbed as Super, Option as Alt.
    unsigned modifiers = 0;
    if (carbonModifiers & controlKey)
        modifiers |= Base::KeyNames::control;
    if (carbonModifiers & optionKey)
        modifiers |= Base::KeyNames::alt;
    if (carbonModifiers & shiftKey)
        modifiers |= Base::KeyNames::shift;
    if (carbonModifiers & cmdKey)
        modifiers |= Base::KeyNames::super;
    return Base::KeyNames::combination(modifiers, keyName(*this));
}

std::optional<GlobalShortcut> GlobalShortcut::fromEvent(const ShortcutKeyEvent& event)
{
    const uint64_t chordFlags = ModifierFlags::command | ModifierFlags::option | ModifierFlags::control;
    if (!(event.modifierFlags & chordFlags))
        return std::nullopt;
    const QString character = event.charactersIgnoringModifiers.toLower();
    if (character.isEmpty())
        return std::nullopt;
    return GlobalShortcut{event.keyCode, GlobalShortcut::carbonModifiersOf(event.modifierFlags), character};
}

QJsonObject GlobalShortcut::toJson() const
{
    return QJsonObject{
        {QStringLiteral("keyCode"), qint64(keyCode)},
        {QStringLiteral("carbonModifiers"), qint64(carbonModifiers)},
        {QStringLiteral("character"), character},
    };
}

std::optional<GlobalShortcut> GlobalShortcut::fromJson(const QJsonObject& object)
{
    const auto keyCode = unsigned32(object.value(QStringLiteral("keyCode")));
    const auto modifiers = unsigned32(object.value(QStringLiteral("carbonModifiers")));
    const QJsonValue character = object.value(QStringLiteral("character"));
    if (!keyCode || !modifiers || !character.isString())
        return std::nullopt;
    return GlobalShortcut{*keyCode, *modifiers, character.toString()};
}

const QList<GlobalShortcut>& GlobalShortcut::commandPaletteCandidates()
{
    static const QList<GlobalShortcut> candidates{
        {49, shiftKey | cmdKey, QStringLiteral(" ")},
        {49, optionKey, QStringLiteral(" ")},
        {49, controlKey | optionKey, QStringLiteral(" ")},
        {49, controlKey | optionKey | cmdKey, QStringLiteral(" ")},
    };
    return candidates;
}

uint32_t GlobalShortcut::carbonModifiersOf(uint64_t flags)
{
    uint32_t carbon = 0;
    if (flags & ModifierFlags::command)
        carbon |= cmdKey;
    if (flags & ModifierFlags::shift)
        carbon |= shiftKey;
    if (flags & ModifierFlags::option)
        carbon |= optionKey;
    if (flags & ModifierFlags::control)
        carbon |= controlKey;
    return carbon;
}

} // namespace Core
