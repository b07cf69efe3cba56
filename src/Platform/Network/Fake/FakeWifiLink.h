#pragma once

#include "Platform/Network/Connections/WifiLink.h"

namespace Platform::Fake {

// The Wi-Fi reading a test sets; it records whether the name was asked for.
// `announce()` calls the change handler as the backend does after a change.
class FakeWifiLink : public WifiLink {
public:
    std::optional<WifiReading> reading;
    bool lastAskedForName = false;
    std::function<void()> changeHandler;

    void setChangeHandler(std::function<void()> handler) override { changeHandler = std::move(handler); }
    void announce()
    {
        if (changeHandler)
            changeHandler();
    }

    std::optional<WifiReading> current(bool includeName) override
    {
        lastAskedForName = includeName;
        std::optional<WifiReading> answer = reading;
        if (answer && !includeName)
            answer->name.reset();
        return answer;
    }
};

} // namespace Platform::Fake
