#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "Features/Clipboard/ClipboardStore.h"
#include "Features/Clipboard/Paster.h"
#include "Features/Clipboard/PlainPaste.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Clipboard/LinuxPasteboard.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Input/Fake/FakeKeyboardLayout.h"
#include "Platform/Input/Fake/FakeSecureInput.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/DisplayProcess.h"
#include "Support/XcbAtom.h"
#include "Support/XcbSelectionAnswer.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include <poll.h>

using namespace Features::Clipboard;

namespace {

// A browser that copied a rich text: it owns CLIPBOARD and offers it only
// as text/html, answering from a thread of its own as another program would.
class HtmlCopier {
public:
    HtmlCopier(const QByteArray& display, QByteArray html)
        : m_html(std::move(html))
        , m_connection(xcb_connect(display.constData(), nullptr))
    {
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window,
                          xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        m_clipboard = internedAtom(m_connection, "CLIPBOARD");
        m_targets = internedAtom(m_connection, "TARGETS");
        m_htmlType = internedAtom(m_connection, "text/html");
        xcb_set_selection_owner(m_connection, m_window, m_clipboard, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
        m_thread = std::thread([this] { serve(); });
    }
    ~HtmlCopier()
    {
        m_stop = true;
        m_thread.join();
        xcb_disconnect(m_connection);
    }

    // False once another program took CLIPBOARD over.
    bool owns() const { return m_owns; }

private:
    void serve()
    {
        while (!m_stop) {
            pollfd readable{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            ::poll(&readable, 1, 20);
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
                const uint8_t type = event->response_type & 0x7f;
                if (type == XCB_SELECTION_CLEAR)
                    m_owns = false;
                if (type == XCB_SELECTION_REQUEST)
                    answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
                std::free(event);
            }
        }
    }
    void answer(const xcb_selection_request_event_t& request)
    {
        if (request.target == m_targets) {
            const xcb_atom_t offered[] = {m_targets, m_htmlType};
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property,
                                XCB_ATOM_ATOM, 32, 2, offered);
        } else if (request.target == m_htmlType) {
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, request.property, m_htmlType,
                                8, uint32_t(m_html.size()), m_html.constData());
        } else {
            answerSelectionRequest(m_connection, request, XCB_ATOM_NONE);
            return;
        }
        answerSelectionRequest(m_connection, request, request.property);
    }

    QByteArray m_html;
    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
    xcb_atom_t m_clipboard = 0, m_targets = 0, m_htmlType = 0;
    std::atomic<bool> m_owns = true;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};

constexpr char plainPasteDisplay[] = "TESSARY_PLAIN_PASTE_DISPLAY";

} // namespace

// The palette's plain paste on a real display: another program's HTML copy,
// recorded once, is rewritten as its plain text and pasted; the rewrite is
// not recorded as a second copy. The clipboard is the X server's, so this
// runs in a copy of the program drawing on Xvfb.
TEST(PlainPasteOnDisplay, RewritesAnHtmlCopyAndLeavesTheHistoryAsItWas)
{
    DisplayProcess::run(QStringLiteral("PlainPasteOnDisplayChild.InTheDisplaysOwnProcess"), plainPasteDisplay);
}

TEST(PlainPasteOnDisplayChild, InTheDisplaysOwnProcess)
{
    if (!DisplayProcess::isTheCopy(plainPasteDisplay))
        GTEST_SKIP() << "Runs only in the X11 process the test above starts.";
    const QByteArray displayName = qgetenv(plainPasteDisplay);
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    ClipboardSettings settings{defaults};
    Platform::Fake::FakeFrontmostApplication frontmost;
    Platform::Fake::FakeSecureInput secureInput;
    Platform::Fake::FakeInputTapMaker input;
    Platform::Fake::FakeKeyboardLayout layout;
    Platform::Fake::FakePermissionProbe permissions;
    permissions.accessibilityTrusted = true;
    const QString images = folder.filePath(QStringLiteral("clipboard-images"));
    Platform::Linux::LinuxPasteboard pasteboard(5000, Platform::Linux::LinuxPasteboard::Source::clipboard,
                                                displayName);
    ClipboardStore history{folder.path(), ClipboardImageStore(images)};
    ClipboardMonitor monitor{pasteboard, frontmost, secureInput, settings, ClipboardImageStore(images), {}};
    QDateTime clock(QDate(2026, 6, 1), QTime(9, 0), QTimeZone::utc());
    ClipboardHistoryService service{history, monitor, settings, [&clock] { return clock; }};
    service.finishLoading();
    Paster paster{pasteboard, frontmost, input, layout, permissions, [] { return false; }};
    paster.setActivationDelay(0);
    paster.setModifierPolling(1, 40);
    int pasted = 0;
    QObject::connect(&paster, &Paster::pasted, [&pasted] { ++pasted; });
    frontmost.bringForward(QStringLiteral("org.example.Editor"), {}, 5);

    HtmlCopier copier(displayName, "<p><b>Quarterly</b> &amp; <i>plain</i></p>");
    const auto readOnce = [&] {
        monitor.poll();
        return eventually([&] { return !monitor.isReading(); }, 10000);
    };
    ASSERT_TRUE(readOnce());
    const qsizetype recorded = service.entries().size();

    ASSERT_TRUE(PlainPaste::run(paster, monitor));
    ASSERT_TRUE(eventually([&] { return pasted == 1; }, 10000));
    // The copier hears of losing the clipboard on its own thread, after the paste.
    EXPECT_TRUE(eventually([&] { return !copier.owns(); }, 5000)) << "the rewrite took the clipboard over";
    EXPECT_EQ(pasteboard.text(), QStringLiteral("Quarterly & plain"));
    EXPECT_FALSE(input.synthesised().empty()) << "the paste's key was typed";

    clock = clock.addSecs(5);
    ASSERT_TRUE(readOnce());
    EXPECT_EQ(service.entries().size(), recorded) << "the rewrite was recorded as a copy";
}
