#include "Platform/Permissions/LinuxPermissionProbe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::Authorization;
using Platform::Linux::LinuxPermissionProbe;

namespace {

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(LinuxPermissionProbe, AnswersByTheDevicesThisUserCanUse)
{
    QTemporaryDir inputs, devices;
    LinuxPermissionProbe probe(inputs.path(), devices.path(), true);
    EXPECT_FALSE(probe.isAccessibilityTrusted()) << "no input device to read";
    EXPECT_EQ(probe.cameraAuthorization(), Authorization::authorized) << "no camera, nothing refused";

    touch(inputs.filePath("mouse0"));
    EXPECT_FALSE(probe.isAccessibilityTrusted()) << "only event devices count";
    touch(inputs.filePath("event3"));
    EXPECT_TRUE(probe.isAccessibilityTrusted());

    // A video device that cannot be opened.
    ASSERT_TRUE(QFile::link(devices.filePath("missing"), devices.filePath("video0")));
    EXPECT_EQ(probe.cameraAuthorization(), Authorization::denied);
    touch(devices.filePath("video1"));
    EXPECT_EQ(probe.cameraAuthorization(), Authorization::authorized);
}

TEST(LinuxPermissionProbe, HasNoGateForTheRestAndNoSettingsPage)
{
    QTemporaryDir folder;
    LinuxPermissionProbe x11(folder.path(), folder.path(), true);
    LinuxPermissionProbe wayland(folder.path(), folder.path(), false);
    EXPECT_TRUE(x11.canRecordScreen());
    EXPECT_FALSE(wayland.canRecordScreen());
    EXPECT_EQ(x11.locationAuthorization(), Platform::LocationAuthorization::allowed);
    EXPECT_EQ(x11.contactsAuthorization(), Authorization::authorized);
    EXPECT_EQ(x11.fullDiskAccess(), Authorization::authorized);
    EXPECT_EQ(x11.automationConsent("org.gnome.Nautilus"), Platform::AutomationConsent::allowed);
    bool answered = false;
    x11.requestCamera([&] { answered = true; });
    EXPECT_TRUE(answered);
    const Base::Result<void> opened = x11.openSettings(QUrl("x-apple.systempreferences:com.apple.preference.security?Privacy_Camera"));
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.error(), QStringLiteral("Linux has no settings page for this permission, so nothing was opened."));
}
