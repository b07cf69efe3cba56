#pragma once

#include <QByteArray>

#include <xcb/xcb.h>

// Reads the text on a test display's clipboard as another program pasting
// would.
class ClipboardReader {
public:
    explicit ClipboardReader(const QByteArray& display);
    ~ClipboardReader();
    ClipboardReader(const ClipboardReader&) = delete;
    ClipboardReader& operator=(const ClipboardReader&) = delete;

    // Empty when nobody owns the clipboard or no answer came within a second.
    QByteArray text();

private:
    QByteArray convert(xcb_atom_t target);
    QByteArray property();

    xcb_connection_t* m_connection;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_utf8 = XCB_ATOM_NONE;
    xcb_atom_t m_into = XCB_ATOM_NONE;
};
