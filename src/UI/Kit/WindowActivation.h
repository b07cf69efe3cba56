#pragma once

#include <QtGlobal>

struct xcb_connection_t;

namespace UI {

// Focus for a window of ours on X11. Window managers refuse focus to a window
// that asks without the time of the person's click or key press, so the time
// of the latest input Qt received is kept and sent with the request.
class WindowActivation {
public:
    // Starts noting input times; once is enough, later calls do nothing.
    static void watchInput();
    // The X11 time of the latest click or key press seen; 0 when none was.
    static quint32 latestInputTime();
    static void noteInputTime(quint32 time);

    // Asks the window manager, through an EWMH _NET_ACTIVE_WINDOW message as
    // a pager acting for the person, to focus `window`; `eventTime` 0 sends
    // the server's current time. False when the message could not be sent.
    static bool request(xcb_connection_t* connection, quint32 window, quint32 eventTime);
    // The same through Qt's own connection; false when Qt is not on X11.
    static bool request(quint32 window, quint32 eventTime);
};

} // namespace UI
