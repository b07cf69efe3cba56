#pragma once

#include "Core/InputTap/SyntheticInput.h"

#include <functional>

class QObject;

namespace Core {

// Handed to a consumer when it is installed. `runLoop` lives on the input-tap
// thread: a consumer's timers use it as their context. `poster` produces one
// input at once, marked as the program's own so no consumer sees it.
struct InputTapContext {
    QObject* runLoop = nullptr;
    std::function<void(const SyntheticInput&)> poster;
};

} // namespace Core
