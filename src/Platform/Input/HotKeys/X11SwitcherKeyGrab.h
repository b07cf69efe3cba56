#pragma once

#include "Platform/Desktop/X11DisplayConnection.h"
#include "Platform/Input/HotKeys/SwitcherKeyGrab.h"

#include <QByteArray>
#include <QHash>

#include <memory>

class QSocketNotifier;
struct xcb_connection_t;
typedef struct _XCBKeySymbols xcb_key_symbols_t;

namespace Platform::Linux {

// The switcher's chords on an X display, over a connection of its own: a
// passive grab of each chord in every lock state; its press takes the
// keyboard with an active grab until the receiver lets go. Key codes and
// modifier bits are translated both ways; a passed press is typed again
// through XTest once the keyboard is let go.
class X11SwitcherKeyGrab : public SwitcherKeyGrab {
    Q_OBJECT
public:
    explicit X11SwitcherKeyGrab(QObject* parent = nullptr);
    explicit X11SwitcherKeyGrab(QByteArray displayName, QObject* parent = nullptr);
    ~X11SwitcherKeyGrab() override;

    void setReceiver(Receiver receiver) override { m_receiver = std::move(receiver); }
    bool setTriggers(const QList<Trigger>& triggers) override;
    bool isRefused() const override { return m_refused; }
    void releaseKeyboard() override;

private:
    struct Grab {
        uint8_t keycode;
        uint16_t modifiers;
    };

    bool connect();
    void readModifiers();
    void ungrabAll();
    void readEvents();
    void handle(uint8_t type, const void* event);
    uint64_t flagsOf(uint16_t state) const;

    X11DisplayConnection m_display;
    // The display's connection once made; one the server dropped took the
    // grabs with it and answers nothing more.
    xcb_connection_t* m_connection = nullptr;
    xcb_key_symbols_t* m_symbols = nullptr;
    uint32_t m_root = 0;
    QSocketNotifier* m_notifier = nullptr;
    Receiver m_receiver;
    QList<Trigger> m_triggers;
    QList<Grab> m_grabs;
    // Which X modifier bit each modifier key sets, and where Alt, Super and
    // Num Lock sit.
    QHash<uint8_t, uint16_t> m_modifierOfKey;
    uint16_t m_alt = 1 << 3;
    uint16_t m_super = 1 << 6;
    uint16_t m_numLock = 1 << 4;
    bool m_refused = false;
    bool m_holding = false;
};

} // namespace Platform::Linux
