#include "App/Composition.h"
#include "App/FeatureModules.h"
#include "Features/Hub/UI/HubController.h"
#include "Features/Hub/UI/HubFeature.h"
#include "Platform/Desktop/Windows/X11InputFocus.h"
#include "Platform/Desktop/Windows/X11OwnWindows.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Support/DisplayProcess.h"
#include "Support/Eventually.h"
#include "Support/TemporaryHome.h"
#include "Support/VirtualDisplay.h"
#include "Support/WindowManagedDisplay.h"
#include "Support/XTestKeyboard.h"
#include "Support/XcbAtom.h"
#include "UI/Kit/KeyablePanel.h"
#include "UI/Overlays/LargeTypeController.h"
#include "UI/Overlays/LargeTypeView.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QThread>

#include <X11/keysym.h>

#include <gtest/gtest.h>

namespace {

const char* const paletteAfterPanelsVariable = "TESSARY_PALETTE_AFTER_PANELS_DISPLAY";
const char* const lateFocusVariable = "TESSARY_PALETTE_LATE_FOCUS_DISPLAY";

QWidget* paletteWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == QLatin1String("Command Palette"))
            return window;
    }
    return nullptr;
}

// Counts the focus-outs Qt is handed for one window: once counted, Qt has
// taken the loss in and begun its wait for a focus to come back.
class FocusOutsHeard : public QAbstractNativeEventFilter {
public:
    explicit FocusOutsHeard(quint32 window)
        : m_window(window)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FocusOutsHeard() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (eventType == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_FOCUS_OUT
            && static_cast<const xcb_focus_out_event_t*>(message)->event == m_window)
            ++m_count;
        return false;
    }
    int count() const { return m_count; }

private:
    quint32 m_window;
    int m_count = 0;
};

void openAfterPanels(WindowManagedDisplay::Manager manager)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "This is the display's own process.";
    WindowManagedDisplay desktop({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1366x768x24")}, manager);
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    desktop.addWindow("Another program", 0x336699, true, 900, 600);
    DisplayProcess::runOn(desktop.name(), desktop.environment(),
                          QStringLiteral("PaletteAfterPanelsChild.StaysOpenForTheKeysTypedAtOnce"), paletteAfterPanelsVariable);
}

} // namespace

TEST(PaletteAfterPanels, UnderOpenbox)
{
    openAfterPanels(WindowManagedDisplay::Manager::openbox);
}

TEST(PaletteAfterPanels, UnderXfwm4)
{
    openAfterPanels(WindowManagedDisplay::Manager::xfwm4);
}

// A window manager that gives the focus late, as a busy one does: the root
// says _NET_ACTIVE_WINDOW is supported, so Qt asks for the focus that way,
// and nobody answers until the copy moves the focus itself.
TEST(PaletteAfterPanels, WaitsForTheFocusALateWindowManagerGives)
{
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        GTEST_SKIP() << "This is the display's own process.";
    VirtualDisplay display({QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1366x768x24")});
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    xcb_connection_t* connection = xcb_connect(display.name().constData(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t supported = internedAtom(connection, "_NET_ACTIVE_WINDOW");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, internedAtom(connection, "_NET_SUPPORTED"),
                        XCB_ATOM_ATOM, 32, 1, &supported);
    xcb_flush(connection);
    DisplayProcess::runOn(display.name(), display.environment(),
                          QStringLiteral("PaletteAfterPanelsChild.WaitsForTheFocusALateWindowManagerGives"),
                          lateFocusVariable);
    xcb_disconnect(connection);
}

// Escape closes the panel or the hub and the palette opens straight after,
// two hundred times: each time it takes the keyboard, and the first key
// typed reaches its field while it stays open.
TEST(PaletteAfterPanelsChild, StaysOpenForTheKeysTypedAtOnce)
{
    if (!DisplayProcess::isTheCopy(paletteAfterPanelsVariable))
        GTEST_SKIP() << "Runs only in the X11 process the tests above start.";
    TemporaryHome home;
    // Our windows as the display sees them.
    Platform::Linux::X11OwnWindows ownWindows;
    Platform::Fake::FakeBackends fakes;
    fakes.desktop().lendOwnWindows(ownWindows);
    App::Composition composition(fakes);
    UI::MainPanelController& panel = composition.panel().controller();
    Features::Hub::HubFeature* hub = composition.modules().find<Features::Hub::HubFeature>();
    ASSERT_TRUE(hub);
    const auto& palette = composition.contributions().paletteOpener();
    XTestKeyboard keyboard(qgetenv(paletteAfterPanelsVariable));

    struct Closed {
        const char* name;
        std::function<void()> open;
        std::function<bool()> isShown;
        std::function<QWidget*()> window;
    };
    const Closed before[] = {
        {"the panel", [&] { panel.show(QRect(600, 0, 24, 24), false); }, [&] { return panel.isVisible(); },
         [&]() -> QWidget* { return panel.panel(); }},
        {"the hub", [&] { hub->controller().show(); }, [&] { return hub->controller().isShown(); },
         [&] { return hub->controller().panel(); }},
    };
    xcb_connection_t* connection = xcb_connect(qgetenv(paletteAfterPanelsVariable).constData(), nullptr);
    int failures = 0;
    for (int opening = 0; opening < 200 && failures < 3; ++opening) {
        const Closed& closed = before[opening % 2];
        closed.open();
        ASSERT_TRUE(eventually([&] { return Platform::hasInputFocus(connection, quint32(closed.window()->winId())); }))
            << closed.name << " took the keys, not " << keyboard.focusedTitle().constData();
        keyboard.typeEach({XK_Escape});
        ASSERT_TRUE(eventually([&] { return !closed.isShown(); })) << closed.name << " closed by Escape";
        palette.open(std::nullopt);
        QLineEdit* field = paletteWindow() ? paletteWindow()->findChild<QLineEdit*>() : nullptr;
        ASSERT_TRUE(field);
        EXPECT_TRUE(eventually([&] { return Platform::hasInputFocus(connection, quint32(paletteWindow()->winId())); }, 3000))
            << "opening " << opening << " after " << closed.name << ": the palette took the keys";
        keyboard.typeEach({XK_k});
        const bool arrived = eventually([&] { return field->text() == QLatin1String("k"); }, 3000);
        const bool open = paletteWindow()->isVisible();
        EXPECT_TRUE(arrived && open) << "opening " << opening << " after " << closed.name << ": the field holds \""
                                     << field->text().toStdString() << "\", the palette is " << (open ? "open" : "closed")
                                     << ", the keys go to \"" << keyboard.focusedTitle().constData() << "\"";
        failures += arrived && open ? 0 : 1;
        paletteWindow()->hide();
        field->clear();
    }
    xcb_disconnect(connection);
}

// Qt takes a panel for active on its own request for the focus, and when
// the window it had the focus in loses it, waits a moment for a focus to
// come back before it tells the panel inactive. Each panel stays open for
// the focus the window manager gives late, takes its keys, and closes once
// another window takes the focus. The stand-in window manager below moves
// the focus only when told, so each order is held open by the test itself:
// the window the person was in loses the focus only once Qt has taken the
// new panel for active, however late Qt's moment then passes.
TEST(PaletteAfterPanelsChild, WaitsForTheFocusALateWindowManagerGives)
{
    if (!DisplayProcess::isTheCopy(lateFocusVariable))
        GTEST_SKIP() << "Runs only in the X11 process the test above starts.";
    TemporaryHome home;
    // Our windows as the display sees them.
    Platform::Linux::X11OwnWindows ownWindows;
    Platform::Fake::FakeBackends fakes;
    fakes.desktop().lendOwnWindows(ownWindows);
    App::Composition composition(fakes);
    UI::MainPanelController& panel = composition.panel().controller();
    Features::Hub::HubFeature* hub = composition.modules().find<Features::Hub::HubFeature>();
    ASSERT_TRUE(hub);
    const auto& palette = composition.contributions().paletteOpener();
    XTestKeyboard keyboard(qgetenv(lateFocusVariable));
    // What the window manager does, done by hand when the test says.
    xcb_connection_t* manager = xcb_connect(qgetenv(lateFocusVariable).constData(), nullptr);
    const auto giveFocus = [manager](const QWidget* window) {
        xcb_set_input_focus(manager, XCB_INPUT_FOCUS_POINTER_ROOT, quint32(window->winId()), XCB_CURRENT_TIME);
        xcb_flush(manager);
    };
    const auto takeFocusAway = [manager] {
        xcb_set_input_focus(manager, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
        xcb_flush(manager);
    };
    // The window the person was in, and whether Qt has heard it lose the focus.
    QWidget elsewhere;
    elsewhere.setWindowTitle(QStringLiteral("Elsewhere"));
    elsewhere.setGeometry(0, 400, 300, 200);
    elsewhere.show();
    ASSERT_TRUE(eventually([&] { return elsewhere.windowHandle()->isExposed(); }));
    FocusOutsHeard focusOuts(quint32(elsewhere.winId()));
    const auto personIsElsewhere = [&] {
        giveFocus(&elsewhere);
        return eventually([&] { return elsewhere.isActiveWindow(); });
    };

    UI::LargeTypeController largeType(ownWindows, nullptr);

    struct Opened {
        const char* name;
        std::function<void()> open;
        std::function<QWidget*()> window;
    };
    const Opened panels[] = {
        {"the palette", [&] { palette.open(std::nullopt); }, [] { return paletteWindow(); }},
        {"the hub", [&] { hub->controller().show(); }, [&] { return hub->controller().panel(); }},
        {"the panel", [&] { panel.show(QRect(600, 0, 24, 24), false); }, [&]() -> QWidget* { return panel.panel(); }},
        {"large type", [&] { largeType.show(QStringLiteral("Large")); }, [&]() -> QWidget* { return largeType.panel(); }},
    };
    // Large type is let go of once closed.
    const auto isShown = [](const QPointer<QWidget>& window) { return window && window->isVisible(); };
    const auto closeByEscape = [&](const QPointer<QWidget>& window) {
        giveFocus(window);
        EXPECT_TRUE(eventually([&] { return Platform::hasInputFocus(manager, quint32(window->winId())); }));
        keyboard.typeEach({XK_Escape});
        return eventually([&] { return !isShown(window); });
    };
    // Opened from elsewhere and taken for active on its own request, before
    // the window manager has given it anything.
    const auto openFromElsewhere = [&](const Opened& opened) -> QPointer<QWidget> {
        if (!personIsElsewhere())
            return nullptr;
        opened.open();
        const QPointer<QWidget> window = opened.window();
        if (!window || !eventually([&] { return !isShown(window) || window->isActiveWindow(); }))
            return nullptr;
        return window;
    };

    // Qt's moment passes with no focus given: the panel is told inactive
    // while it never had the focus, and stays open for the focus to come.
    for (const Opened& opened : panels) {
        const QPointer<QWidget> window = openFromElsewhere(opened);
        ASSERT_TRUE(window) << opened.name << " taken for active";
        takeFocusAway();
        ASSERT_TRUE(eventually([&] { return !isShown(window) || !window->isActiveWindow(); }))
            << opened.name << " told inactive once Qt's wait for the focus passed";
        EXPECT_TRUE(isShown(window)) << opened.name << " closed before the window manager gave it the focus";
        if (!isShown(window))
            continue;
        giveFocus(window);
        ASSERT_TRUE(eventually([&] { return window->isActiveWindow(); })) << opened.name;
        if (QLineEdit* field = opened.window() == paletteWindow() ? window->findChild<QLineEdit*>() : nullptr) {
            keyboard.typeEach({XK_k});
            EXPECT_TRUE(eventually([&] { return field->text() == QLatin1String("k"); }))
                << "the palette's field holds \"" << field->text().toStdString() << "\"";
            field->clear();
        }
        ASSERT_TRUE(closeByEscape(window)) << opened.name << " closed by Escape";
    }
    // The focus comes just as Qt gives up waiting for it, and Qt hears both
    // at once: Qt has heard the loss and begun its wait; the GUI thread is
    // busy past the wait's end while the focus comes, then takes in both.
    for (const Opened& opened : panels) {
        const QPointer<QWidget> window = openFromElsewhere(opened);
        ASSERT_TRUE(window) << opened.name << " taken for active";
        const int heard = focusOuts.count();
        takeFocusAway();
        ASSERT_TRUE(eventually([&] { return focusOuts.count() > heard; })) << "Qt heard the focus leave elsewhere";
        giveFocus(window);
        QThread::msleep(300);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
        EXPECT_TRUE(isShown(window)) << opened.name << " closed though the focus had come";
        if (!isShown(window))
            continue;
        EXPECT_TRUE(eventually([&] { return window->isActiveWindow(); })) << opened.name;
        ASSERT_TRUE(closeByEscape(window)) << opened.name << " closed by Escape";
    }
    for (const Opened& opened : panels) {
        opened.open();
        const QPointer<QWidget> window = opened.window();
        giveFocus(window);
        ASSERT_TRUE(eventually([&] { return window->isActiveWindow(); })) << opened.name;
        giveFocus(&elsewhere);
        EXPECT_TRUE(eventually([&] { return !isShown(window); })) << opened.name << " closes when another window takes the focus";
    }
    xcb_disconnect(manager);
}
