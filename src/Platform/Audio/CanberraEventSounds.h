#pragma once

#include "Platform/Audio/EventSounds.h"

#include <memory>

namespace Base {
class SerialQueue;
}

namespace Platform::Linux {

// Event sounds through libcanberra, on a queue of their own: the first sound
// opens the library and connects to the sound server, which may take a while.
// The context is kept for later sounds and closed with the last of them.
class CanberraEventSounds : public EventSounds {
public:
    CanberraEventSounds();
    ~CanberraEventSounds() override;

    void play(const QString& eventId) override;

    struct Context;

private:
    std::shared_ptr<Context> m_context;
    std::unique_ptr<Base::SerialQueue> m_queue;
};

} // namespace Platform::Linux
