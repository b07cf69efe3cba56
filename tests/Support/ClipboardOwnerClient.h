#pragma once

#include <QByteArray>
#include <QList>

#include <xcb/xcb.h>

#include <atomic>
#include <optional>
#include <thread>
#include <utility>

// Another program on the display that copies: it owns CLIPBOARD (or the
// selection named) and hands out what it copied to whoever asks, on the
// caller's thread (`serve`) or on one of its own (`serveInBackground`), as
// another program would. Counts the bytes it handed over.
class ClipboardOwnerClient {
public:
    explicit ClipboardOwnerClient(const QByteArray& display, const char* selection = "CLIPBOARD");
    ~ClipboardOwnerClient();

    // A text, offered as UTF8_STRING and text/plain, marked private or not.
    void copy(const QByteArray& text, bool markedPrivate);
    // Only these types (by name) with their bytes, as a browser's rich copy.
    void copyAs(const QList<std::pair<QByteArray, QByteArray>>& offered);
    // Bytes over `pieceBytes` go in pieces (INCR) after announcing a size:
    // `announced`, which a hostile owner understates, or their own.
    void handInPieces(qsizetype pieceBytes, std::optional<qint64> announced = std::nullopt);
    bool owns() const { return m_owns; }
    qint64 sent() const { return m_sent; }
    // Names the owner window as a program's windows are named: its WM_CLASS
    // and this process's _NET_WM_PID.
    void nameWindow(const QByteArray& instance, const QByteArray& windowClass);

    // Answers what was asked since the last call.
    void serve();
    // Answers every request until the display goes or the process ends.
    void serveUntilClosed();
    // Answers every request from a thread of its own until it is dropped.
    void serveInBackground();
    // Keeps the selection but answers nothing from now on, as an owner
    // stopped with SIGSTOP does.
    void stopAnswering() { m_silent = true; }

private:
    struct Offer {
        xcb_atom_t type;
        QByteArray bytes;
    };
    // A value on its way in pieces to one requestor.
    struct Pieces {
        xcb_window_t requestor = XCB_WINDOW_NONE;
        xcb_atom_t property = XCB_ATOM_NONE;
        xcb_atom_t type = XCB_ATOM_NONE;
        QByteArray bytes;
        qsizetype offset = 0;
    };

    void own();
    void handle(xcb_generic_event_t* event);
    void answer(const xcb_selection_request_event_t& request);
    void put(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint8_t format, qsizetype count,
             const void* data);
    void nextPiece(qsizetype index);

    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
    xcb_atom_t m_clipboard, m_targets, m_incremental;
    QList<Offer> m_offered;
    qsizetype m_pieceBytes = 0;
    std::optional<qint64> m_announced;
    QList<Pieces> m_pieces;
    std::atomic<bool> m_owns = false;
    std::atomic<qint64> m_sent = 0;
    std::atomic<bool> m_stop = false;
    std::atomic<bool> m_silent = false;
    std::thread m_thread;
};
