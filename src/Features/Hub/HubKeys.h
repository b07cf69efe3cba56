#pragma once

#include "Features/Hub/HubGrid.h"

#include <optional>

namespace Features::Hub {

// One key pressed in the hub panel, as its handler sees it. Ctrl is the key
// of our own commands inside our windows.
struct HubKeyPress {
    // The key's symbol without modifiers on the current group, when it is a
    // digit (keypad digits count).
    std::optional<int> digit;
    int qtKey = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

// What a key does in the hub; `pass` leaves it to the search field.
struct HubKeyMeaning {
    enum class Kind { pass, openNumbered, openSelected, toggleScope, clearQuery, hide, move };

    Kind kind = Kind::pass;
    int number = 0;
    HubGrid::Move move = HubGrid::Move::left;

    static HubKeyMeaning of(const HubKeyPress& press, bool queryIsEmpty);

    bool operator==(const HubKeyMeaning&) const = default;
};

} // namespace Features::Hub
