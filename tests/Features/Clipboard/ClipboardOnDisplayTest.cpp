#include "Base/Files/ApplicationSupport.h"
#include "Platform/Settings/FileUserDefaults.h"
#include "Support/PrivateBus.h"
#include "Support/RunningApplication.h"
#include "Support/StoreFolder.h"
#include "Support/TemporaryHome.h"
#include "Support/VirtualDisplay.h"
#include "Support/XcbAtom.h"
#include "Support/XcbSelectionAnswer.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QThread>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

using OwnerReply = std::unique_ptr<void, decltype(&std::free)>;

// Another program on the display that copies: it owns CLIPBOARD and hands
// out its text, marked private or not, to whoever asks.
class ClipboardOwnerClient {
public:
    explicit ClipboardOwnerClient(const QByteArray& display)
        : m_connection(xcb_connect(display.constData(), nullptr))
    {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        m_window = xcb_generate_id(m_connection);
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        m_clipboard = internedAtom(m_connection, "CLIPBOARD");
        m_targets = internedAtom(m_connection, "TARGETS");
        m_utf8 = internedAtom(m_connection, "UTF8_STRING");
        m_plain = internedAtom(m_connection, "text/plain");
        m_plainUtf8 = internedAtom(m_connection, "text/plain;charset=utf-8");
        m_hint = internedAtom(m_connection, "x-kde-passwordManagerHint");
    }
    ~ClipboardOwnerClient() { xcb_disconnect(m_connection); }

    void copy(const QByteArray& text, bool markedPrivate)
    {
        m_text = text;
        m_private = markedPrivate;
        m_owns = true;
        xcb_set_selection_owner(m_connection, m_window, m_clipboard, XCB_CURRENT_TIME);
        xcb_flush(m_connection);
    }
    bool owns() const { return m_owns; }

    // Answers what was asked since the last call.
    void serve()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            const OwnerReply owned(event, &std::free);
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_SELECTION_CLEAR)
                m_owns = false;
            else if (type == XCB_SELECTION_REQUEST)
                answer(*reinterpret_cast<xcb_selection_request_event_t*>(event));
        }
    }

private:
    void answer(const xcb_selection_request_event_t& request)
    {
        xcb_atom_t property = request.property == XCB_ATOM_NONE ? request.target : request.property;
        if (request.target == m_targets) {
            std::vector<xcb_atom_t> offered{m_targets, m_utf8, m_plain, m_plainUtf8};
            if (m_private)
                offered.push_back(m_hint);
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, XCB_ATOM_ATOM, 32,
                                uint32_t(offered.size()), offered.data());
        } else if (request.target == m_utf8 || request.target == m_plain || request.target == m_plainUtf8) {
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, request.target, 8,
                                uint32_t(m_text.size()), m_text.constData());
        } else if (request.target == m_hint && m_private) {
            xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, request.requestor, property, request.target, 8, 6,
                                "secret");
        } else {
            property = XCB_ATOM_NONE;
        }
        answerSelectionRequest(m_connection, request, property);
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_window = 0;
    xcb_atom_t m_clipboard, m_targets, m_utf8, m_plain, m_plainUtf8, m_hint;
    QByteArray m_text;
    bool m_private = false;
    bool m_owns = false;
};

QByteArray historyFile()
{
    return StoreFolder::read(Base::ApplicationSupport::directory() + QStringLiteral("/clipboard-history.json"));
}

} // namespace

// Polling every five seconds, the longest interval there is: copies are
// seen when the display tells of them, not when the timer comes round.
TEST(ClipboardOnDisplay, RecordsCopiesPromptlyKeepsPrivateOnesOutAndClearsBeforeSleep)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << "No virtual display could be started.";
    PrivateBus systemBus;
    if (systemBus.address().isEmpty())
        GTEST_SKIP() << "No message bus could be started.";
    TemporaryHome home;
    {
        Platform::Linux::FileUserDefaults settings(Base::ApplicationSupport::configurationDirectory()
                                                   + QStringLiteral("/settings.plist"));
        settings.setObject(QStringLiteral("clipboard.clearsOnSleep"), true);
        settings.setObject(QStringLiteral("clipboard.pollInterval"), 5.0);
        settings.flush();
    }
    // The login manager, as far as sleep goes.
    QDBusConnection bus = QDBusConnection::connectToBus(systemBus.address(), QStringLiteral("clipboard-login1"));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.freedesktop.login1")));

    ClipboardOwnerClient owner(display.name());
    QProcessEnvironment environment = display.environment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), systemBus.address());
    RunningApplication application(home.path(), environment);

    auto serveUntil = [&](const std::function<bool()>& done, int timeoutMs) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > timeoutMs || application.process().state() == QProcess::NotRunning)
                return false;
            owner.serve();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(5);
        }
        return true;
    };

    // The first copy may come before recording starts; copy until one lands.
    int attempt = 0;
    ASSERT_TRUE(serveUntil(
        [&] {
            if (historyFile().contains("copied-on-the-display"))
                return true;
            if (++attempt % 100 == 1)
                owner.copy("copied-on-the-display " + QByteArray::number(attempt), false);
            return false;
        },
        30000))
        << qPrintable(application.output());

    owner.copy("hunter2-marked-private", true);
    serveUntil([] { return false; }, 1500);
    for (const QByteArray& copied : {QByteArray("after-the-private-one"), QByteArray("second-prompt-copy"),
                                     QByteArray("third-prompt-copy"), QByteArray("fourth-prompt-copy")}) {
        owner.copy(copied, false);
        EXPECT_TRUE(serveUntil([&] { return historyFile().contains(copied); }, 1500)) << copied.constData();
    }
    EXPECT_FALSE(historyFile().contains("hunter2"));
    const QString images = Base::ApplicationSupport::subdirectory(QStringLiteral("clipboard-images"));
    EXPECT_TRUE(QDir(images).entryList(QDir::Files).isEmpty());

    // Before sleep the clipboard is emptied: our selection is taken away.
    ASSERT_TRUE(owner.owns());
    bus.send(QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                        QStringLiteral("org.freedesktop.login1.Manager"),
                                        QStringLiteral("PrepareForSleep"))
             << true);
    EXPECT_TRUE(serveUntil([&] { return !owner.owns(); }, 10000)) << qPrintable(application.output());
    QDBusConnection::disconnectFromBus(QStringLiteral("clipboard-login1"));
}
