#include "Support/Eventually.h"
#include "Support/RunningApplication.h"
#include "Support/TemporaryHome.h"
#include "Support/VirtualDisplay.h"
#include "Support/XTestKeyboard.h"
#include "Support/XcbAtom.h"

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using XcbReply = std::unique_ptr<void, decltype(&std::free)>;

// Reads the text on the display's clipboard as another program pasting would.
class ClipboardReader {
public:
    explicit ClipboardReader(const QByteArray& display)
        : m_connection(xcb_connect(display.constData(), nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
        m_clipboard = internedAtom(m_connection, "CLIPBOARD");
        m_utf8 = internedAtom(m_connection, "UTF8_STRING");
        m_into = internedAtom(m_connection, "PALETTE_TYPING_TEST");
    }
    ~ClipboardReader() { xcb_disconnect(m_connection); }

    // Empty when nobody owns the clipboard or no answer came within a second.
    QByteArray text()
    {
        xcb_convert_selection(m_connection, m_window, m_clipboard, m_utf8, m_into, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 1000) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const XcbReply owned(event, &std::free);
                if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY)
                    continue;
                if (reinterpret_cast<xcb_selection_notify_event_t*>(event)->property == XCB_ATOM_NONE)
                    return {};
                return property();
            }
            QThread::msleep(5);
        }
        return {};
    }

private:
    QByteArray property()
    {
        auto* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 1, m_window, m_into, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096),
            nullptr);
        const XcbReply owned(reply, &std::free);
        if (!reply)
            return {};
        return QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                          xcb_get_property_value_length(reply));
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_window = XCB_WINDOW_NONE;
    xcb_atom_t m_clipboard = XCB_ATOM_NONE;
    xcb_atom_t m_utf8 = XCB_ATOM_NONE;
    xcb_atom_t m_into = XCB_ATOM_NONE;
};

} // namespace

// The person presses the palette's key and types at once; every letter lands
// in the palette's field, in order. The field's text is read back by
// selecting and copying it, as the person could.
TEST(PaletteTyping, KeysTypedRightAfterThePaletteKeyAllReachItsField)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << "Xvfb could not start";
    TemporaryHome home;
    QProcessEnvironment settings;
    settings.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    settings.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display.name()));
    settings.insert(QStringLiteral("WAYLAND_DISPLAY"), QString());
    RunningApplication application(home.path(), settings);
    ASSERT_TRUE(application.waitForOutput(QStringLiteral("Palette shortcut settled"), 30000))
        << qPrintable(application.output());

    XTestKeyboard keyboard(display.name());
    keyboard.type({XK_Shift_L, XK_Super_L, XK_space});
    keyboard.typeEach({XK_c, XK_a, XK_l, XK_c, XK_u, XK_l, XK_a, XK_t, XK_o, XK_r});
    keyboard.type({XK_Control_L, XK_a});
    keyboard.type({XK_Control_L, XK_c});

    ClipboardReader clipboard(display.name());
    QByteArray copied;
    EXPECT_TRUE(eventually(
        [&] {
            copied = clipboard.text();
            return copied == "calculator";
        },
        10000))
        << copied.constData() << "\n"
        << qPrintable(application.output());
}
