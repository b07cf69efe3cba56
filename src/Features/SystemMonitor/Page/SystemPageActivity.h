#pragma once

#include <functional>

namespace Features::SystemMonitor {

// What runs exactly while the System page is in view and its window is
// visible: the slow readings and the cards other features added to it.
class SystemPageActivity {
public:
    struct Hooks {
        std::function<bool()> readingsRunning;
        std::function<void()> startReadings;
        std::function<void()> stopReadings;
        std::function<void(bool inView)> cardsInView;
    };

    explicit SystemPageActivity(Hooks hooks);

    void pageAppeared();
    void pageDisappeared();
    // A window shown again restarts the readings only when they are stopped.
    void windowVisibilityChanged(bool visible);

private:
    Hooks m_hooks;
};

} // namespace Features::SystemMonitor
