#include "Core/Permissions/AccessibilityPermission.h"
#include "Core/Permissions/PrivacyPane.h"
#include "Core/Permissions/PrivacySettings.h"
#include "Core/Permissions/TessaryPermission.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

using Platform::Authorization;
using Platform::LocationAuthorization;
using Platform::Fake::FakePermissionProbe;

namespace {

QUrl settingsAddress(const QString& anchor)
{
    return QUrl(QStringLiteral("x-apple.systempreferences:com.apple.preference.security?") + anchor);
}

} // namespace

TEST(TessaryPermission, ListsTheSevenKindsInOrderWithTheirPages)
{
    QStringList titles, anchors;
    for (Core::TessaryPermission kind : Core::TessaryPermission::allCases()) {
        titles.append(kind.title());
        anchors.append(kind.anchor());
        EXPECT_EQ(Core::TessaryPermission::fromRawValue(kind.rawValue()), kind);
    }
    EXPECT_EQ(titles, QStringList({"Accessibility", "Screen Recording", "Automation", "Location", "Contacts", "Camera",
                                   "Full Disk Access"}));
    EXPECT_EQ(anchors, QStringList({"Privacy_Accessibility", "Privacy_ScreenCapture", "Privacy_Automation",
                                    "Privacy_LocationServices", "Privacy_Contacts", "Privacy_Camera",
                                    "Privacy_AllFiles"}));
    EXPECT_EQ(Core::TessaryPermission(Core::TessaryPermission::accessibility).systemSettingsAddress(),
              "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility");
    EXPECT_EQ(Core::TessaryPermission::fromRawValue("microphone"), std::nullopt);
}

TEST(TessaryPermission, ReadsEachKindsStateWithoutPrompting)
{
    FakePermissionProbe probe;
    using P = Core::TessaryPermission;
    struct Case {
        std::function<void()> set;
        Core::TessaryPermission kind;
        bool prompted;
        Core::PermissionState expected;
    } cases[] = {
        {[&] { probe.accessibilityTrusted = false; }, P::accessibility, false, Core::PermissionState::notAsked()},
        {[&] { probe.accessibilityTrusted = false; }, P::accessibility, true, Core::PermissionState::notAllowed()},
        {[&] { probe.accessibilityTrusted = true; }, P::accessibility, true, Core::PermissionState::allowed()},
        {[&] {
             probe.accessibilityTrusted = false;
             probe.accessibilityRefused = "Input can be watched only in an X11 session, and this is a Wayland session.";
         },
         P::accessibility, false,
         Core::PermissionState::notAllowed("Input can be watched only in an X11 session, and this is a Wayland session.")},
        {[&] { probe.accessibilityRefused.clear(); }, P::accessibility, false, Core::PermissionState::notAsked()},
        {[&] { probe.screenRecordingAllowed = false; }, P::screenRecording, false, Core::PermissionState::notAsked()},
        {[&] { probe.screenRecordingAllowed = false; }, P::screenRecording, true, Core::PermissionState::notAllowed()},
        {[] {}, P::automation, false, Core::PermissionState::unknown("Asked by each app the first time")},
        {[&] { probe.location = LocationAuthorization::refused; }, P::location, false, Core::PermissionState::notAllowed()},
        {[&] { probe.location = LocationAuthorization::allowed; }, P::location, false, Core::PermissionState::allowed()},
        {[&] { probe.contacts = Authorization::notDetermined; }, P::contacts, true, Core::PermissionState::notAsked()},
        {[&] { probe.contacts = Authorization::restricted; }, P::contacts, false, Core::PermissionState::notAllowed()},
        {[&] { probe.camera = Authorization::authorized; }, P::camera, false, Core::PermissionState::allowed()},
        {[&] { probe.camera = Authorization::denied; }, P::camera, false, Core::PermissionState::notAllowed()},
        {[&] { probe.fullDisk = Authorization::notDetermined; }, P::fullDiskAccess, false,
         Core::PermissionState::unknown("Could not be checked")},
        {[&] { probe.fullDisk = Authorization::denied; }, P::fullDiskAccess, false, Core::PermissionState::notAllowed()},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_EQ(c.kind.currentState(c.prompted, probe), c.expected) << c.kind.rawValue().toStdString();
    }
    EXPECT_TRUE(probe.prompts.isEmpty());
}

TEST(TessaryPermission, RequestsPromptOrOpenTheKindsPage)
{
    FakePermissionProbe probe;
    int completed = 0;
    auto complete = [&completed] { ++completed; };

    EXPECT_TRUE(Core::TessaryPermission(Core::TessaryPermission::accessibility).request(probe, complete));
    std::optional<bool> permitted;
    probe.screenRecordingAllowed = true;
    EXPECT_TRUE(Core::TessaryPermission(Core::TessaryPermission::screenRecording).request(probe, complete, [&](bool p) { permitted = p; }));
    EXPECT_EQ(probe.prompts, QStringList({"accessibility", "screenRecording"}));
    EXPECT_EQ(permitted, true) << "the screen-text feature learns the new state";

    EXPECT_TRUE(Core::TessaryPermission(Core::TessaryPermission::automation).request(probe, complete));
    EXPECT_TRUE(Core::TessaryPermission(Core::TessaryPermission::fullDiskAccess).request(probe, complete));
    EXPECT_EQ(completed, 4) << "these complete at once";

    // Location prompts while undecided, and opens its page once decided.
    EXPECT_TRUE(Core::TessaryPermission(Core::TessaryPermission::location).request(probe, complete));
    probe.location = LocationAuthorization::refused;
    EXPECT_TRUE(Core::TessaryPermission(Core::TessaryPermission::location).request(probe, complete));
    EXPECT_EQ(probe.prompts.last(), "location");
    EXPECT_EQ(probe.openedAddresses, QList<QUrl>({settingsAddress("Privacy_Automation"),
                                                  settingsAddress("Privacy_AllFiles"),
                                                  settingsAddress("Privacy_LocationServices")}));

    // Camera completes on the GUI thread once the person answered.
    completed = 0;
    EXPECT_TRUE(Core::TessaryPermission(Core::TessaryPermission::camera).request(probe, complete));
    EXPECT_EQ(completed, 0);
    probe.answerCamera(Authorization::authorized);
    EXPECT_TRUE(eventually([&] { return completed == 1; }));
    EXPECT_TRUE(Core::TessaryPermission(Core::TessaryPermission::contacts).request(probe, complete));
    EXPECT_TRUE(eventually([&] { return completed == 2; }));
}

TEST(TessaryPermission, SettingsPagesOpenOnlyFromAddressesThatParseAndSayWhyNothingOpened)
{
    FakePermissionProbe probe;
    EXPECT_TRUE(Core::PrivacySettings::open("Privacy Accessibility %zz", probe));
    EXPECT_TRUE(probe.openedAddresses.isEmpty()) << "an address that does not parse is ignored";

    EXPECT_TRUE(Core::AccessibilityPermission::openSystemSettings(probe));
    EXPECT_TRUE(Core::PrivacyPane(Core::PrivacyPane::contacts).open(probe));
    EXPECT_EQ(probe.openedAddresses,
              QList<QUrl>({settingsAddress("Privacy_Accessibility"), settingsAddress("Privacy_Contacts")}));

    probe.settingsUnavailable = QStringLiteral("No such page here.");
    const Base::Result<void> unavailable = Core::TessaryPermission(Core::TessaryPermission::camera).openSystemSettings(probe);
    EXPECT_FALSE(unavailable);
    EXPECT_EQ(unavailable.error(), "No such page here.");
}
