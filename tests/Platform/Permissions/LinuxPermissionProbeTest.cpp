#include "Platform/Input/Tap/XInputTapMaker.h"
#include "Platform/Permissions/LinuxPermissionProbe.h"
#include "Support/VirtualDisplay.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

using Platform::Authorization;
using Platform::Linux::LinuxPermissionProbe;

namespace {

void touchDevice(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// Whether the input taps of the same session agree with the probe.
bool tapOpens(const QByteArray& display, bool wayland)
{
    Platform::Linux::XInputTapMaker maker(display, wayland);
    return maker.makeTap(Platform::InputTapLocation::session, true, 1, [](Platform::SystemInputEvent&) { return true; })
        != nullptr;
}

} // namespace

TEST(LinuxPermissionProbe, AnswersCameraByTheDevicesThisUserCanUse)
{
    QTemporaryDir devices;
    LinuxPermissionProbe probe(devices.path(), "", false);
    EXPECT_EQ(probe.cameraAuthorization(), Authorization::authorized) << "no camera, nothing refused";

    // A video device that cannot be opened.
    ASSERT_TRUE(QFile::link(devices.filePath("missing"), devices.filePath("video0")));
    EXPECT_EQ(probe.cameraAuthorization(), Authorization::denied);
    touchDevice(devices.filePath("video1"));
    EXPECT_EQ(probe.cameraAuthorization(), Authorization::authorized);
}

TEST(LinuxPermissionProbe, AccessibilityIsAnX11ServerWithXInput2AndXTestAsTheTapsSee)
{
    VirtualDisplay full;
    VirtualDisplay withoutXTest({"-extension", "XTEST"});
    ASSERT_TRUE(full.isRunning() && withoutXTest.isRunning());
    const struct {
        QByteArray display;
        bool wayland;
        const char* refusal;
    } cases[] = {
        {full.name(), false, ""},
        {withoutXTest.name(), false, "The X server lacks XTest, so input cannot be posted."},
        {full.name(), true, "Input can be watched only in an X11 session, and this is a Wayland session."},
        {"", false, "Input can be watched only in an X11 session, and no X display is open."},
        {":98765", false, "The X display :98765 cannot be reached, so input cannot be watched."},
    };
    QTemporaryDir devices;
    for (const auto& c : cases) {
        LinuxPermissionProbe probe(devices.path(), c.display, c.wayland);
        EXPECT_EQ(probe.accessibilityRefusal(), QString::fromUtf8(c.refusal)) << c.display.constData();
        EXPECT_EQ(probe.isAccessibilityTrusted(), *c.refusal == '\0') << c.display.constData();
        EXPECT_EQ(tapOpens(c.display, c.wayland), probe.isAccessibilityTrusted()) << c.display.constData();
    }
}

TEST(LinuxPermissionProbe, HasNoGateForTheRestAndNoSettingsPage)
{
    QTemporaryDir folder;
    LinuxPermissionProbe x11(folder.path(), ":0", false);
    LinuxPermissionProbe wayland(folder.path(), ":0", true);
    EXPECT_TRUE(x11.canRecordScreen());
    EXPECT_FALSE(wayland.canRecordScreen());
    EXPECT_FALSE(LinuxPermissionProbe(folder.path(), "", false).canRecordScreen());
    EXPECT_EQ(x11.locationAuthorization(), Platform::LocationAuthorization::allowed);
    EXPECT_EQ(x11.contactsAuthorization(), Authorization::authorized);
    EXPECT_EQ(x11.fullDiskAccess(), Authorization::authorized);
    bool answered = false;
    x11.requestCamera([&] { answered = true; });
    EXPECT_TRUE(answered);
    const Base::Result<void> opened = x11.openSettings(QUrl("x-apple.systempreferences:com.apple.preference.security?Privacy_Camera"));
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.error(), QStringLiteral("Linux has no settings page for this permission, so nothing was opened."));
}

// The input devices are given when a keyboard or mouse node can be read and
// the virtual-device node written, as tessary-grant-input-access makes them.
TEST(LinuxPermissionProbe, AnswersInputDevicesAndCameraPresenceByTheDevices)
{
    QTemporaryDir devices;
    LinuxPermissionProbe probe(devices.path(), ":0", false);
    EXPECT_FALSE(probe.canUseInputDevices());
    EXPECT_EQ(probe.hasCamera(), false);
    ASSERT_TRUE(QDir(devices.path()).mkdir(QStringLiteral("input")));
    touchDevice(devices.filePath("input/event3"));
    EXPECT_FALSE(probe.canUseInputDevices()) << "no virtual-device node";
    touchDevice(devices.filePath("uinput"));
    EXPECT_TRUE(probe.canUseInputDevices());
    QFile(devices.filePath("uinput")).setPermissions(QFile::ReadOwner);
    if (::geteuid() != 0) {
        EXPECT_FALSE(probe.canUseInputDevices()) << "a virtual-device node it cannot write";
    }
    touchDevice(devices.filePath("video0"));
    EXPECT_EQ(probe.hasCamera(), true);
}
