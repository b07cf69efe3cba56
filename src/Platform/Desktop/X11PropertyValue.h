#pragma once

#include <QByteArray>
#include <QList>

#include <xcb/xproto.h>

#include <cstdint>
#include <optional>

namespace Platform::Linux {

// One window property as the server handed it over: its format (8, 16 or 32
// bits a value) and its bytes. Any X client may set any property of its
// windows to anything, so every reading checks both.
struct X11PropertyValue {
    uint8_t format = 0;
    QByteArray bytes;

    // Empty when there was no answer.
    static X11PropertyValue fetched(xcb_connection_t* connection, xcb_get_property_cookie_t cookie);

    // 32-bit values (windows, atoms, cardinals); none in another format.
    QList<uint32_t> cardinals() const;
    // The first 32-bit value, when there is one and it is not 0.
    std::optional<uint32_t> firstCardinal() const;
    // A _NET_WM_PID: a first value within a process id's range.
    std::optional<qint32> processId() const;
};

} // namespace Platform::Linux
