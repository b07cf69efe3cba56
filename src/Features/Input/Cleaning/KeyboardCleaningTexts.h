#pragma once

#include <QString>

#include <optional>

namespace Core {
struct GlobalShortcut;
}

namespace Features::Input {

// What the keyboard-cleaning overlay and its refusals say.
namespace KeyboardCleaningTexts {

// The panel's first note: "Unlocks itself after 90 seconds".
QString unlockNote(int seconds);
// "1:30" for 90 seconds; "0:00" for anything below one.
QString timeRemaining(int seconds);
// The last hint: the stored exit shortcut, if any, also unlocks.
QString exitHint(const std::optional<Core::GlobalShortcut>& shortcut);
// The alert after the first refusal: its title and its paragraphs, the last
// being the path of the helper that gives the access.
QString refusedTitle();
QString refusedText(const QString& helper);

} // namespace KeyboardCleaningTexts

} // namespace Features::Input
