#pragma once

#include "Features/Windows/WindowFailure.h"

#include <optional>

namespace Features::Windows {

// What a window operation did: a failure, or success with the operation's
// answer (put back, or fills the screen now).
struct WindowOutcome {
    std::optional<WindowFailure> failure;
    bool answer = false;

    static WindowOutcome failed(WindowFailure failure) { return {failure, false}; }
    static WindowOutcome succeeded(bool answer = false) { return {std::nullopt, answer}; }
};

} // namespace Features::Windows
