#pragma once

#include "Platform/Network/Connections/WifiReading.h"

#include <functional>
#include <optional>

namespace Platform {

// The machine's Wi-Fi link.
class WifiLink {
public:
    virtual ~WifiLink() = default;

    // The latest reading, or none without a Wi-Fi interface; the name only
    // when `includeName`. Never waits: a backend that asks a service answers
    // from its last reply and asks again.
    virtual std::optional<WifiReading> current(bool includeName) = 0;
    // Called on the GUI thread after the joined network (its name, or having
    // one) changed; an empty handler stops the notices.
    virtual void setChangeHandler(std::function<void()> handler) = 0;
};

} // namespace Platform
