#pragma once

#include <QtGlobal>

// What each family of palette rows adds to the score its text earns
// (Action::scoreOffset). The families are tuned against each other, so their
// weights stand together here: a row names its family's weight, never a
// number. Higher stands first; a family not named here adds nothing.
namespace Shell::PaletteWeights {

// A typed answer's first row (a calculation, a conversion, a typed
// command's answer). Each further row of the same answer takes one less
// (`answerRow`), so an answer keeps its order above every catalogue row.
inline constexpr int typedAnswer = 100000;
constexpr int answerRow(qsizetype position) { return typedAnswer - int(position); }

// The catalogue's families, above the rows that share their words.
inline constexpr int settingsWindow = 60;  // the settings window
inline constexpr int uninstallApp = 60;    // the uninstaller's page
inline constexpr int installedApp = 50;
inline constexpr int nowPlaying = 40;      // the media playing now
inline constexpr int cleanupPage = 10;     // the storage cleanup page

// And below them.
inline constexpr int webSearchFallback = 0; // the searches offered when nothing matched
inline constexpr int hubPlace = -1;         // a place of the hub
inline constexpr int hubStoragePage = -5;   // a storage page of the hub
inline constexpr int bookmark = -10;
inline constexpr int contact = -10;
inline constexpr int stopListeningPort = -10;
inline constexpr int menuCommand = -20;     // a menu item of the app in front
inline constexpr int clipboardEntry = -150;
inline constexpr int notification = -150;

} // namespace Shell::PaletteWeights
