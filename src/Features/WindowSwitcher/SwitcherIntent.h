#pragma once

#include <cstdint>

namespace Features::WindowSwitcher {

// What the switcher's keys ask of the switcher service.
struct SwitcherIntent {
    enum class Kind { open, step, key, commit, cancel, backspace };

    Kind kind = Kind::cancel;
    bool backwards = false; // open
    int amount = 0;         // step: +1 or -1
    int64_t keyCode = 0;    // key

    static SwitcherIntent open(bool backwards) { return {Kind::open, backwards, 0, 0}; }
    static SwitcherIntent step(int amount) { return {Kind::step, false, amount, 0}; }
    static SwitcherIntent key(int64_t keyCode) { return {Kind::key, false, 0, keyCode}; }
    static SwitcherIntent commit() { return {Kind::commit, false, 0, 0}; }
    static SwitcherIntent cancel() { return {Kind::cancel, false, 0, 0}; }
    static SwitcherIntent backspace() { return {Kind::backspace, false, 0, 0}; }

    bool operator==(const SwitcherIntent&) const = default;
};

} // namespace Features::WindowSwitcher
