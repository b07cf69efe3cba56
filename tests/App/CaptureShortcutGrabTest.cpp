#include "App/Composition.h"
#include "Core/Settings/Defaults.h"
#include "Features/Shortcuts/UI/ShortcutRecorder.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Input/Fake/FakeInputBackends.h"
#include "Platform/Input/HotKeys/X11HotKeyBackend.h"
#include "Shell/Contributions.h"
#include "Shell/Settings/SettingsPane.h"
#include "Support/Eventually.h"
#include "Support/ShownSettingsPane.h"
#include "Support/TemporaryHome.h"
#include "Support/VirtualDisplay.h"
#include "Support/XTestKeyboard.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The fakes' input, but global shortcuts grabbed on a real X server.
class X11GrabInput : public Platform::InputBackends {
public:
    X11GrabInput(Platform::InputBackends& fakes, const QByteArray& display)
        : m_fakes(fakes)
        , m_hotKeys(display)
    {
    }

    Platform::HotKeyBackend& hotKeys() override { return m_hotKeys; }
    Platform::InputTapMaking& inputTapMaker() override { return m_fakes.inputTapMaker(); }
    Platform::SecureInput& secureInput() override { return m_fakes.secureInput(); }
    Platform::KeyboardLayout& keyboardLayout() override { return m_fakes.keyboardLayout(); }
    Platform::DesktopKeyBindings& desktopKeyBindings() override { return m_fakes.desktopKeyBindings(); }
    Platform::SwitcherKeyGrab& switcherKeyGrab() override { return m_fakes.switcherKeyGrab(); }
    Platform::InputRemapping& inputRemapping() override { return m_fakes.inputRemapping(); }
    Platform::InputSources& inputSources() override { return m_fakes.inputSources(); }
    Platform::PointerAcceleration& pointerAcceleration() override { return m_fakes.pointerAcceleration(); }
    Platform::PointerReader& pointerReader() override { return m_fakes.pointerReader(); }
    Platform::TouchpadContacts& touchpadContacts() override { return m_fakes.touchpadContacts(); }
    Platform::TouchpadClickMethod& touchpadClickMethod() override { return m_fakes.touchpadClickMethod(); }
    Platform::MediaKeyGrabs& mediaKeyGrabs() override { return m_fakes.mediaKeyGrabs(); }

private:
    Platform::InputBackends& m_fakes;
    Platform::Linux::X11HotKeyBackend m_hotKeys;
};

// Every domain from the fakes, the input's hot keys from the X server.
class FakesWithX11Grabs : public Platform::Backends {
public:
    explicit FakesWithX11Grabs(const QByteArray& display)
        : m_input(m_fakes.input(), display)
    {
    }

    Platform::ApplicationsBackends& applications() override { return m_fakes.applications(); }
    Platform::AudioBackends& audio() override { return m_fakes.audio(); }
    Platform::CameraBackends& camera() override { return m_fakes.camera(); }
    Platform::CaptureBackends& capture() override { return m_fakes.capture(); }
    Platform::ClipboardBackends& clipboard() override { return m_fakes.clipboard(); }
    Platform::ContactsBackends& contacts() override { return m_fakes.contacts(); }
    Platform::DesktopBackends& desktop() override { return m_fakes.desktop(); }
    Platform::DevicesBackends& devices() override { return m_fakes.devices(); }
    Platform::DisplaysBackends& displays() override { return m_fakes.displays(); }
    Platform::HardwareBackends& hardware() override { return m_fakes.hardware(); }
    Platform::InputBackends& input() override { return m_input; }
    Platform::NetworkBackends& network() override { return m_fakes.network(); }
    Platform::PermissionsBackends& permissions() override { return m_fakes.permissions(); }
    Platform::RandomBackends& random() override { return m_fakes.random(); }
    Platform::SearchBackends& search() override { return m_fakes.search(); }
    Platform::SettingsBackends& settings() override { return m_fakes.settings(); }
    Platform::StorageBackends& storage() override { return m_fakes.storage(); }
    Platform::SystemBackends& system() override { return m_fakes.system(); }
    Platform::TextBackends& text() override { return m_fakes.text(); }

private:
    Platform::Fake::FakeBackends m_fakes;
    X11GrabInput m_input;
};

} // namespace

// A capture shortcut recorded in the Screenshots pane is grabbed on the X
// server at once, so another program can no longer take it; cleared, the
// grab goes.
TEST(CaptureShortcutGrab, ARecordedCaptureShortcutIsGrabbedAtOnce)
{
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    TemporaryHome home;
    FakesWithX11Grabs platform(display.name());
    App::Composition composition(platform);
    XTestKeyboard other(display.name());

    const std::unique_ptr<QWidget> pane =
        Tests::shownSettingsPane(composition.contributions(), Shell::SettingsPane::screenshots);
    const QList<Features::Shortcuts::ShortcutRecorder*> recorders =
        pane->findChildren<Features::Shortcuts::ShortcutRecorder*>();
    ASSERT_EQ(recorders.size(), 5);
    pane->show(); // only a field on screen takes the keyboard
    Features::Shortcuts::ShortcutRecorderField& area = recorders.first()->field();
    EXPECT_FALSE(composition.defaults().shortcut(QStringLiteral("capture.areaShortcut"))) << "none out of the box";

    const uint16_t superShift = XCB_MOD_MASK_4 | XCB_MOD_MASK_SHIFT;
    area.startRecording();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::MetaModifier | Qt::ShiftModifier, QStringLiteral("K"));
    QCoreApplication::sendEvent(&area, &press);
    ASSERT_TRUE(composition.defaults().shortcut(QStringLiteral("capture.areaShortcut")));
    // The grab is made and checked before the recording returns.
    EXPECT_EQ(other.grab(XK_k, superShift), XCB_ACCESS);
    EXPECT_TRUE(recorders.first()->problemText().isEmpty());

    area.clear();
    EXPECT_FALSE(composition.defaults().shortcut(QStringLiteral("capture.areaShortcut")));
    EXPECT_TRUE(eventually([&] { return other.grab(XK_k, superShift) == 0; }));
}
