#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardSettings.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Clipboard/LinuxPasteboard.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Input/Fake/FakeSecureInput.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/LongestEventLoopPause.h"
#include "Support/VirtualDisplay.h"
#include "Support/XcbAtom.h"
#include "Support/XcbSelectionAnswer.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <poll.h>

#include <atomic>
#include <cstdlib>
#include <thread>

using namespace Features::Clipboard;

namespace {

// Owns CLIPBOARD on a display from a thread of its own, offering one text as
// UTF8_STRING: whole up to a piece's size, else in pieces (INCR) after
// announcing `announced` bytes, which a hostile owner understates. Counts
// the bytes it handed over.
class TestSelectionOwner {
public:
    static constexpr qsizetype pieceBytes = 256 * 1024;

    TestSelectionOwner(const QByteArray& display, QByteArray text, qint64 announced)
        : m_text(std::move(text))
        , m_announced(announced)
        , m_connection(xcb_connect(display.constData(), nullptr))
    {
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root,
                          0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        m_clipboard = internedAtom(m_connection, "CLIPBOARD");
        m_targets = internedAtom(m_connection, "TARGETS");
        m_utf8 = internedAtom(m_connection, "UTF8_STRING");
        m_incremental = internedAtom(m_connection, "INCR");
        xcb_set_selection_owner(m_connection, m_window, m_clipboard, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
        m_thread = std::thread([this] { serve(); });
    }
    ~TestSelectionOwner()
    {
        m_stop = true;
        m_thread.join();
        xcb_disconnect(m_connection);
    }
    qint64 sent() const { return m_sent; }

private:
    void put(xcb_window_t window, xcb_atom_t property, xcb_atom_t type, uint8_t format, qsizetype count, const void* data)
    {
        xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, window, property, type, format, uint32_t(count), data);
    }
    void request(const xcb_selection_request_event_t& request)
    {
        if (request.target == m_targets) {
            const xcb_atom_t offered[] = {m_targets, m_utf8};
            put(request.requestor, request.property, XCB_ATOM_ATOM, 32, 2, offered);
        } else if (request.target == m_utf8 && m_text.size() <= pieceBytes) {
            put(request.requestor, request.property, m_utf8, 8, m_text.size(), m_text.constData());
            m_sent += m_text.size();
        } else if (request.target == m_utf8) {
            const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(m_connection, request.requestor, XCB_CW_EVENT_MASK, &events);
            const uint32_t announced = uint32_t(m_announced);
            put(request.requestor, request.property, m_incremental, 32, 1, &announced);
            m_piecesTo = request.requestor;
            m_piecesProperty = request.property;
            m_offset = 0;
        } else {
            answerSelectionRequest(m_connection, request, XCB_ATOM_NONE);
            return;
        }
        answerSelectionRequest(m_connection, request, request.property);
    }
    void nextPiece()
    {
        const qsizetype size = std::min(pieceBytes, m_text.size() - m_offset);
        put(m_piecesTo, m_piecesProperty, m_utf8, 8, size, m_text.constData() + m_offset);
        m_offset += size;
        m_sent += size;
        if (size == 0)
            m_piecesTo = XCB_WINDOW_NONE;
    }
    void serve()
    {
        while (!m_stop) {
            pollfd readable{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&readable, 1, 20);
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const uint8_t type = event->response_type & 0x7f;
                if (type == XCB_SELECTION_REQUEST)
                    request(*reinterpret_cast<xcb_selection_request_event_t*>(event));
                const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
                if (type == XCB_PROPERTY_NOTIFY && m_piecesTo != XCB_WINDOW_NONE && change->window == m_piecesTo
                    && change->atom == m_piecesProperty && change->state == XCB_PROPERTY_DELETE)
                    nextPiece();
                std::free(event);
                xcb_flush(m_connection);
            }
        }
    }

    QByteArray m_text;
    qint64 m_announced;
    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
    xcb_atom_t m_clipboard = 0, m_targets = 0, m_utf8 = 0, m_incremental = 0;
    xcb_window_t m_piecesTo = XCB_WINDOW_NONE;
    xcb_atom_t m_piecesProperty = 0;
    qsizetype m_offset = 0;
    std::atomic<qint64> m_sent = 0;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

} // namespace

// The monitor reads another program's copy on its own queue over a
// connection of its own: the GUI thread keeps turning however large the copy,
// and a copy over the limit is not transferred, or not kept once its owner
// sends more than it announced.
TEST(ClipboardMonitorOnDisplay, AHugeCopyNeitherStallsTheGuiThreadNorIsKept)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    constexpr qint64 limitBytes = 3 * ClipboardMonitor::longestText;
    struct Case {
        const char* name;
        qsizetype size;
        qint64 announced;
        bool kept;
        qint64 mostSent;
    };
    const Case cases[] = {
        {"a small copy, whole", 1000, 1000, true, 1000},
        {"a copy in pieces", 3'000'000, 3'000'000, true, 3'000'000},
        {"100 MB, announced", 100'000'000, 100'000'000, false, 0},
        {"100 MB, announced as 1 MB", 100'000'000, 1'000'000, false, limitBytes + TestSelectionOwner::pieceBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::Fake::FakeUserDefaults store;
        Core::Defaults defaults{store};
        ClipboardSettings settings{defaults};
        Platform::Fake::FakeFrontmostApplication frontmost;
        Platform::Fake::FakeSecureInput secureInput;
        QTemporaryDir images;
        Platform::Linux::LinuxPasteboard pasteboard(10000, Platform::Linux::LinuxPasteboard::Source::clipboard,
                                                    display.name());
        ClipboardMonitor monitor(pasteboard, frontmost, secureInput, settings, ClipboardImageStore(images.path()), {});
        monitor.setReadTimeout(20000);
        std::optional<qsizetype> keptSize;
        monitor.onCapture = [&](const ClipboardCapture& capture) { keptSize = capture.payload.textValue()->size(); };
        TestSelectionOwner owner(display.name(), QByteArray(c.size, 'a'), c.announced);

        const LongestEventLoopPause pause;
        monitor.setLastChangeCount(pasteboard.changeCount() - 1);
        monitor.poll();
        ASSERT_TRUE(eventually([&] { return !monitor.isReading(); }, 20000));

        EXPECT_EQ(keptSize, c.kept ? std::optional<qsizetype>(c.size) : std::nullopt);
        EXPECT_LE(owner.sent(), c.mostSent);
        EXPECT_LT(pause.milliseconds(), 100);
    }
}
