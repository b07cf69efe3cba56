#pragma once

#include <functional>

namespace Shell {

// What the pages start when shown and stop or cancel when left or closed.
// Each feature fills in its own hooks when it is part of the build; an empty
// hook does nothing.
struct MainWindowPageServices {
    std::function<void(double interval)> startProcessSampling;
    std::function<void()> stopProcessSampling;
    std::function<void()> runHealthCheck;
    std::function<void()> loadApplications; // load the apps, then measure their footprint
    std::function<void()> refreshEnvironment;
    std::function<void()> reloadHomebrew;
    std::function<void()> startUsageWatcher;
    std::function<void()> stopUsageWatcher;
    // Long work cancelled when the window closes, in this order.
    std::function<void()> cancelStorageScan;
    std::function<void()> cancelFootprintMeasure;
    std::function<void()> cancelCompression;
    std::function<void()> cancelSpaceScan;
    std::function<void()> cancelSpeedTest;
};

} // namespace Shell
