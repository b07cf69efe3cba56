#pragma once

#include "Platform/Input/Tap/InputTapMaking.h"

#include <QObject>
#include <QSet>

#include <atomic>
#include <memory>
#include <thread>

struct xcb_connection_t;

namespace Platform::Linux {

class XInputTapMaker;
class XkbKeyboardState;

// One listen-only tap: its own X connection, selecting the raw input events
// its mask needs on the root window. The connection is read on a thread of
// the tap's own, where each event is made whole (the pointer asked for, the
// keymap read again after a change: answers the server may be slow to
// give), and the events reach the callback on the thread that opened the
// tap, in order. A tap that hears keys follows the keyboard's XKB state on
// the same connection, so each key down carries the character it types.
class XInputTap : public QObject, public EventTap {
public:
    // Nothing when the display cannot be reached or lacks XInput 2.2;
    // `failure` then says why.
    static std::unique_ptr<XInputTap> open(XInputTapMaker& maker, const QByteArray& displayName, uint64_t mask,
                                           EventTapCallback callback, QString* failure);
    ~XInputTap() override;

    void setEnabled(bool enabled) override { m_enabled = enabled; }
    bool isEnabled() const override { return m_enabled.load(); }
    void postAfter(const SystemInputEvent& event) override;
    // Whether events of this core type (a key or button press or release)
    // come back to it.
    bool hears(uint8_t coreType) const;

private:
    struct Pointer {
        QPointF location;
        uint16_t state = 0;
    };

    XInputTap(XInputTapMaker& maker, xcb_connection_t* connection, uint32_t root, uint8_t xinputOpcode,
              uint64_t mask, EventTapCallback callback);
    bool selectRawEvents();
    void findTestDevices();
    void startReading();
    // The reader's loop, until the connection breaks or the tap goes.
    void read();
    void readEvents();
    void deliverRaw(const void* rawEvent);
    void deliver(SystemInputEvent event);
    std::optional<SystemInputEvent> translate(uint16_t rawType, uint32_t detail, uint32_t flags, const Pointer& pointer) const;
    Pointer queryPointer() const;
    bool wants(uint32_t type) const { return type < 64 && (m_mask & (uint64_t(1) << type)); }

    XInputTapMaker& m_maker;
    xcb_connection_t* m_connection;
    uint32_t m_root;
    uint8_t m_xinputOpcode;
    uint64_t m_mask;
    EventTapCallback m_callback;
    std::atomic<bool> m_enabled = false;
    QSet<uint16_t> m_testDevices;
    // Used by the reader alone once it runs.
    std::unique_ptr<XkbKeyboardState> m_keyboard;
    int m_wake = -1;
    std::thread m_reader;
};

} // namespace Platform::Linux
