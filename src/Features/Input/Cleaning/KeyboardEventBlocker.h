#pragma once

#include "Core/Shortcuts/GlobalShortcut.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Platform {
class EventTap;
class InputTapMaking;
struct SystemInputEvent;
} // namespace Platform

namespace Features::Input {

// The keyboard lock of keyboard cleaning: a tap of its own in front of every
// other, on every keyboard and media-key device (the pipeline grabs one only
// once no key is down on it, so no release is ever swallowed). It swallows
// and counts key presses, lets the media keys through when asked to,
// and recognises the exit shortcut itself, since no global shortcut reaches
// anything while it holds the keyboard. Started and stopped on the GUI
// thread; `handle` runs on whichever thread serves the pipeline.
class KeyboardEventBlocker {
public:
    enum class StartFailure { accessibilityDenied, tapCreationFailed };
    static QString nameOf(StartFailure failure);

    // `permitted`: whether this account may take the keyboards.
    KeyboardEventBlocker(Platform::InputTapMaking& taps, std::function<bool()> permitted);
    ~KeyboardEventBlocker();

    // Run on the GUI thread after the exit shortcut was pressed while blocking.
    std::function<void()> onExitRequested;

    // Key presses swallowed since the last start; the exit shortcut is not one.
    int blockedKeyCount() const { return m_blockedKeyCount.load(std::memory_order_relaxed); }
    void setExitShortcut(const std::optional<Core::GlobalShortcut>& shortcut);
    void setBlocksMediaKeys(bool blocks);
    bool isBlocking() const { return m_tap != nullptr; }
    // Whether the keyboard devices may be reached now, as asked afresh.
    bool isPermitted() const { return m_permitted && m_permitted(); }

    // Takes the keyboard; nothing when it now blocks (also when it already did).
    std::optional<StartFailure> start();
    void stop();

    // What becomes of one event: true lets it through.
    bool handle(Platform::SystemInputEvent& event);

private:
    bool isExitShortcut(const Platform::SystemInputEvent& event) const;

    Platform::InputTapMaking& m_taps;
    std::function<bool()> m_permitted;
    std::unique_ptr<Platform::EventTap> m_tap;
    std::atomic<int> m_blockedKeyCount{0};
    std::atomic<bool> m_blocksMediaKeys{true};
    mutable std::mutex m_shortcutMutex;
    std::optional<Core::GlobalShortcut> m_exitShortcut;
    // Lives on the GUI thread: what the tap asks of it is queued here.
    QObject m_guiThread;
};

} // namespace Features::Input
