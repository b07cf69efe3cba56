#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

// The atom of `name` on the test's own X connection; none when the server
// does not answer.
inline xcb_atom_t internedAtom(xcb_connection_t* connection, const char* name)
{
    auto* reply = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const std::unique_ptr<void, decltype(&std::free)> owned(reply, &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}
