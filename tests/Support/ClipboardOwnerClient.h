#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

// Another program on the display that copies: it owns CLIPBOARD (or the
// selection named) and hands out its text, marked private or not, to whoever asks.
class ClipboardOwnerClient {
public:
    explicit ClipboardOwnerClient(const QByteArray& display, const char* selection = "CLIPBOARD");
    ~ClipboardOwnerClient();

    void copy(const QByteArray& text, bool markedPrivate);
    bool owns() const { return m_owns; }
    // Names the owner window as a program's windows are named: its WM_CLASS
    // and this process's _NET_WM_PID.
    void nameWindow(const QByteArray& instance, const QByteArray& windowClass);

    // Answers what was asked since the last call.
    void serve();
    // Answers every request until the display goes or the process ends.
    void serveUntilClosed();

private:
    void answer(const xcb_selection_request_event_t& request);

    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
    xcb_atom_t m_clipboard, m_targets, m_utf8, m_plain, m_plainUtf8, m_hint;
    QByteArray m_text;
    bool m_private = false;
    bool m_owns = false;
};
