#pragma once

#include "Platform/Input/Keyboard/KeystrokePlanner.h"
#include "Platform/Input/Tap/InputTapMaking.h"

#include <QByteArray>
#include <QMutex>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

struct xcb_connection_t;
struct xkb_context;

namespace Base {
class AfterQuiet;
}

namespace Platform::Linux {

class XInputTap;

// Input taps through the X server: XInput2 raw events to listen, XTest to
// post. The X server lets a client watch input but not change or swallow
// it, so only listen-only taps are made; a tap that must change input is
// refused, and its consumers are reported as not working. Without an X
// display offering XInput 2.2 and XTest (no DISPLAY, a Wayland session)
// every tap is refused, as X11InputGate says. Text is typed as keys through
// XTest on the server's current keymap (`KeystrokePlanner`); the spare keys
// bound for characters the layout lacks are put back once typing has been
// quiet for a while, since a window may read the keymap only when it gets to
// the key, and at the latest when this goes. Each is told to the spare-key
// recorder, with what it held, before it is bound, and none once put back,
// so that a run that ends without letting go has them put back at the next.
// Posting and typing wait for the server to take the events, so they are
// called off the GUI thread; any thread may call them, one at a time on the
// one posting connection.
class XInputTapMaker : public InputTapMaking {
public:
    // The display and session of this process's environment.
    XInputTapMaker();
    XInputTapMaker(QByteArray displayName, bool waylandSession);
    ~XInputTapMaker() override;

    std::unique_ptr<EventTap> makeTap(InputTapLocation location, bool listenOnly, uint64_t mask,
                                      EventTapCallback callback) override;
    void post(const SystemInputEvent& event) override;
    void pressKey(int64_t virtualKey, int count, int64_t userData) override;
    TypingOutcome typeText(const QString& text, int erased, int64_t userData) override;
    void recordSpareKeysWith(SpareKeyRecorder recorder) override;
    bool putBackSpareKeys(const QList<SpareKeyBinding>& left) override;

    // How long typing must be quiet before the spare keys are put back; a
    // putting back already due is dropped.
    void setKeymapRestoreDelay(int milliseconds);

private:
    friend class XInputTap;

    // A posted X event that a tap will see come back from the XTest device.
    struct Expected {
        uint16_t rawType;
        uint32_t detail;
        int64_t userData;
    };

    void forget(XInputTap* tap);
    // The marker of our own post that this XTest event is, or 0 for input
    // another program made through XTest.
    int64_t claim(XInputTap* tap, uint16_t rawType, uint32_t detail);
    void fakeInput(uint8_t type, uint8_t detail, int64_t userData);
    void fakeClick(uint8_t button, int count, int64_t userData);
    bool openPostingConnection();
    // Waits until the server has taken what was posted and sent it on.
    void roundTrip();
    TypingOutcome typeWithLock(const QString& text, int erased, int64_t userData);
    std::optional<TypingKeymap> readTypingKeymap();
    bool bindKey(uint8_t keycode, uint32_t keysym);
    // Adds the keys a plan binds to the record before any is bound; false
    // when the recorder could not keep it.
    bool recordBindings(const QList<KeystrokePlanner::Step>& steps);
    QList<uint32_t> keysymsOn(uint8_t keycode);
    // What the key held, where it still types one of ours.
    void putBack(const SpareKeyBinding& binding);
    void armKeymapRestore();
    void putKeymapBack();

    QByteArray m_displayName;
    bool m_waylandSession;
    QMutex m_mutex;
    std::vector<std::pair<XInputTap*, std::deque<Expected>>> m_taps;
    xcb_connection_t* m_posting = nullptr;
    uint32_t m_postingRoot = 0;
    xkb_context* m_xkbContext = nullptr;
    int32_t m_xkbDevice = -1;
    KeystrokePlanner m_planner;
    SpareKeyRecorder m_recorder;
    // Every key bound since the last put-back, as the recorder was told.
    QList<SpareKeyBinding> m_recorded;
    int m_restoreDelayMs = 5000;
    // Armed without the mutex: its run takes it.
    std::unique_ptr<Base::AfterQuiet> m_restore;
};

} // namespace Platform::Linux
