#pragma once

#include <QList>
#include <QObject>

#include <cstdint>
#include <functional>

namespace Platform {

// The keys of the app switcher. Each trigger chord is grabbed passively, so
// the desktop does not see it; its press takes the whole keyboard until the
// receiver lets go, and every key, release and modifier change meanwhile
// goes to the receiver alone. Key codes are virtual key codes and flags the
// stored modifier bits. GUI thread.
class SwitcherKeyGrab : public QObject {
    Q_OBJECT
public:
    struct Trigger {
        int64_t keyCode = 0;
        uint64_t flags = 0; // a trigger also opens with Shift added

        bool operator==(const Trigger&) const = default;
    };

    struct KeyEvent {
        enum class Kind { keyDown, keyUp, flagsChanged };
        Kind kind = Kind::keyDown;
        int64_t keyCode = 0;
        uint64_t flags = 0;     // after the event
        uint64_t timestamp = 0; // nanoseconds
        uint32_t serverTime = 0;
    };

    // What the receiver made of one event: whether it goes on to the window
    // in front, and whether the keyboard stays taken. An event passed while
    // the keyboard stays taken reaches nobody.
    struct Verdict {
        bool pass = false;
        bool keepKeyboard = true;
    };

    using Receiver = std::function<Verdict(const KeyEvent&)>;

    using QObject::QObject;

    virtual void setReceiver(Receiver receiver) = 0;
    // Grabs these chords in place of the earlier ones; false when another
    // program holds one of them (the desktop's own Alt+Tab), which is then
    // left to it. An empty list lets go of every chord and of the keyboard.
    virtual bool setTriggers(const QList<Trigger>& triggers) = 0;
    virtual bool isRefused() const = 0;
    // Lets go of the keyboard now, keeping the chords.
    virtual void releaseKeyboard() = 0;
};

} // namespace Platform
