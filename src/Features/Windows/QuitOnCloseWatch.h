#pragma once

#include <optional>

namespace Features::Windows {

// One watched app's window count between judgements. Each window event
// schedules a judgement and raises the generation, so a count overtaken by
// a newer event is dropped; the app quits only when one judgement sees it
// go from at least one window to none, with none on another desktop.
class QuitOnCloseWatch {
public:
    struct Count {
        std::optional<int> windows;   // none: unreadable
        std::optional<int> elsewhere; // windows on other desktops; none: unreadable
        bool hidden = false;          // hidden or gone
    };

    // The token the scheduled judgement carries.
    int schedule() { return ++m_generation; }
    // Whether the app should be asked to quit; a stale token changes nothing.
    bool judge(int token, const Count& count);

    std::optional<int> windowCount() const { return m_windowCount; }

private:
    int m_generation = 0;
    std::optional<int> m_windowCount;
};

} // namespace Features::Windows
