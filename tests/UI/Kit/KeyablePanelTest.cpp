#include "UI/Kit/KeyablePanel.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "UI/Kit/RoundedWindowShape.h"
#include "UI/Kit/WindowActivation.h"

#include "Support/VirtualDisplay.h"
#include "Support/XcbAtom.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

bool sendKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    press.ignore();
    QCoreApplication::sendEvent(target, &press);
    return press.isAccepted();
}

TEST(KeyablePanel, IsAFramelessFloatingToolWindowThatTakesFocus)
{
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::KeyablePanel panel(ownWindows, nullptr);
    const Qt::WindowFlags flags = panel.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(panel.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_NE(panel.focusPolicy(), Qt::NoFocus);

    panel.present();
    EXPECT_TRUE(panel.isVisible());
}

TEST(KeyablePanel, EscapeFromAnyFocusedChildCallsOnCancelWhenSet)
{
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::KeyablePanel panel(ownWindows, nullptr);
    auto* field = new QLineEdit(&panel);
    (new QVBoxLayout(&panel))->addWidget(field);

    // Without a handler Escape goes on as it would have.
    EXPECT_FALSE(sendKey(field, Qt::Key_Escape));

    int cancels = 0;
    panel.setOnCancel([&] { ++cancels; });
    EXPECT_TRUE(sendKey(field, Qt::Key_Escape));
    EXPECT_EQ(cancels, 1);
    // Other keys are not cancels.
    sendKey(&panel, Qt::Key_Return);
    EXPECT_EQ(cancels, 1);
}

TEST(KeyablePanel, WithoutSeeThroughIsOpaqueAndCutToItsCornersAtEverySize)
{
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::KeyablePanel panel(ownWindows, nullptr);
    panel.resize(200, 120);
    panel.setCornerRadius(16, false);
    EXPECT_FALSE(panel.isSeeThrough());
    EXPECT_FALSE(panel.testAttribute(Qt::WA_NoSystemBackground)) << "its own colour fills what the card leaves";
    EXPECT_EQ(panel.cornerShape(), UI::RoundedWindowShape::region(QSize(200, 120), 16));
    // A hidden panel is resized when it next shows.
    panel.resize(240, 300);
    panel.show();
    EXPECT_EQ(panel.cornerShape(), UI::RoundedWindowShape::region(QSize(240, 300), 16));
    panel.resize(260, 280);
    EXPECT_EQ(panel.cornerShape(), UI::RoundedWindowShape::region(QSize(260, 280), 16));

    // Where the desktop shows through, the rounded card does it all.
    UI::KeyablePanel composited(ownWindows, nullptr);
    composited.resize(200, 120);
    composited.setCornerRadius(16, true);
    EXPECT_TRUE(composited.isSeeThrough());
    EXPECT_TRUE(composited.cornerShape().isEmpty());
    // Offscreen pictures keep their clear parts.
    UI::KeyablePanel offscreen(ownWindows, nullptr);
    offscreen.setCornerRadius(16);
    EXPECT_TRUE(offscreen.isSeeThrough());
}

// Stands in for the window manager: it redirects the root window's
// structure requests and so receives the focus requests sent to it.
class RedirectingManager {
public:
    explicit RedirectingManager(const QByteArray& display)
        : m_connection(xcb_connect(display.constData(), nullptr))
    {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
        m_active = internedAtom(m_connection, "_NET_ACTIVE_WINDOW");
    }
    ~RedirectingManager() { xcb_disconnect(m_connection); }

    // The next focus request to arrive, waiting for it.
    std::optional<xcb_client_message_event_t> nextFocusRequest()
    {
        while (xcb_generic_event_t* event = xcb_wait_for_event(m_connection)) {
            const std::unique_ptr<void, decltype(&std::free)> owned(event, &std::free);
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                continue;
            const auto message = *reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message.type == m_active)
                return message;
        }
        return std::nullopt;
    }

private:
    xcb_connection_t* m_connection;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_active = XCB_ATOM_NONE;
};

TEST(KeyablePanel, AsksTheWindowManagerForFocusWithTheTimeOfTheOpeningInput)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    RedirectingManager manager(display.name());
    xcb_connection_t* client = xcb_connect(display.name().constData(), nullptr);
    const xcb_window_t window = xcb_generate_id(client);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(client)).data;
    xcb_create_window(client, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);

    ASSERT_TRUE(UI::WindowActivation::request(client, window, 48213));
    const std::optional<xcb_client_message_event_t> request = manager.nextFocusRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->window, window);
    EXPECT_EQ(request->format, 32);
    EXPECT_EQ(request->data.data32[0], 2u) << "sent as a pager acting for the person";
    EXPECT_EQ(request->data.data32[1], 48213u);
    xcb_disconnect(client);
}

TEST(KeyablePanel, FocusIsNotAskedWithoutAConnectionOrAWindow)
{
    EXPECT_FALSE(UI::WindowActivation::request(nullptr, 5, 1));
    // The tests run offscreen: there is no X11 connection of Qt's to use.
    EXPECT_FALSE(UI::WindowActivation::request(5, 1));
}

TEST(KeyablePanel, KeepsTheLatestInputTimeButNeverTheCurrentTimeMarker)
{
    UI::WindowActivation::noteInputTime(1200);
    UI::WindowActivation::noteInputTime(0);
    EXPECT_EQ(UI::WindowActivation::latestInputTime(), 1200u);
    UI::WindowActivation::noteInputTime(1300);
    EXPECT_EQ(UI::WindowActivation::latestInputTime(), 1300u);
}

} // namespace
