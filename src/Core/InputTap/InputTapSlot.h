#pragma once

#include "Core/InputTap/InputConsumer.h"
#include "Platform/Input/Tap/InputTapMaking.h"

#include <cstdint>
#include <memory>

namespace Core {

class InputTapEngine;

// One installed tap with the consumers of its location, sorted. The tap's
// callback finds its consumers and its engine through the slot.
struct InputTapSlot {
    InputTapEngine* engine = nullptr;
    uint64_t mask = 0;
    bool listenOnly = true;
    InputConsumers consumers;
    std::unique_ptr<Platform::EventTap> tap;
};

} // namespace Core
