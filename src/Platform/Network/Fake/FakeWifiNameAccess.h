#pragma once

#include "Platform/Network/Connections/WifiNameAccess.h"

namespace Platform::Fake {

// A status a test sets and reports with `report`.
class FakeWifiNameAccess : public WifiNameAccess {
public:
    Status current = Status::notDetermined;
    int requests = 0;
    int settingsOpened = 0;

    Status status() override { return current; }
    void setChangeHandler(std::function<void(Status)> handler) override { m_handler = std::move(handler); }
    void request() override { ++requests; }
    void openSettings() override { ++settingsOpened; }

    void report(Status status)
    {
        current = status;
        if (m_handler)
            m_handler(status);
    }

private:
    std::function<void(Status)> m_handler;
};

} // namespace Platform::Fake
