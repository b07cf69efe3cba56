#pragma once

#include <QString>

#include <cstdint>

namespace Features::Input {

// The chord the super key stands for: Control, Option and Command, or all
// four modifiers.
enum class SuperKeyModifiers { controlOptionCommand, hyper };

namespace SuperKeyModifierSets {

// Any text but "hyper" is Control, Option and Command.
inline SuperKeyModifiers fromName(const QString& name)
{
    return name == QLatin1String("hyper") ? SuperKeyModifiers::hyper : SuperKeyModifiers::controlOptionCommand;
}

inline uint64_t mask(SuperKeyModifiers modifiers)
{
    return modifiers == SuperKeyModifiers::hyper ? 0x1E0000 : 0x1C0000;
}

} // namespace SuperKeyModifierSets

} // namespace Features::Input
