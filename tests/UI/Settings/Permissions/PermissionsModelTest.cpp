#include "Core/Permissions/AutomationTarget.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Support/Eventually.h"
#include "UI/Settings/Permissions/PermissionsModel.h"

#include <QGuiApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Platform::AutomationConsent;
using Platform::Fake::FakePermissionProbe;

namespace {

const QString finder = QStringLiteral("com.apple.finder");
const QString music = QStringLiteral("com.apple.Music");

class PermissionsModelTest : public ::testing::Test {
protected:
    // Every target but `except` has given its real answer (a late answer
    // replaces the time-limit mark).
    bool answered(const QString& except = QString()) const
    {
        for (const Core::AutomationTarget& target : Core::AutomationTarget::all()) {
            const Core::PermissionState state = model.automationState(target.bundleID);
            if (target.bundleID != except
                && (state == Core::PermissionState::unknown("Checking") || state == Core::PermissionState::unknown("Did not answer")))
                return false;
        }
        return true;
    }

    // Queries still waiting end before the queue, and the queue before the probe.
    ~PermissionsModelTest() override { probe.release(music); }

    FakePermissionProbe probe;
    QThreadPool queue;
    QDateTime now = QDateTime(QDate(2024, 5, 1), QTime(9, 30));
    UI::PermissionsModel model{probe, {.consentTimeLimit = 20ms, .now = [this] { return now; }, .consentQueue = &queue}};
};

} // namespace

TEST_F(PermissionsModelTest, ReadsEveryKindAtOnceAndEveryTargetOnItsWorker)
{
    EXPECT_EQ(model.state(Core::TessaryPermission::camera), Core::PermissionState::unknown("Checking"));
    EXPECT_EQ(model.automationState(finder), Core::PermissionState::unknown("Checking"));
    EXPECT_FALSE(model.lastChecked());

    probe.setConsent(finder, AutomationConsent::notPermitted);
    model.refresh();
    EXPECT_EQ(model.states().size(), 7);
    EXPECT_EQ(model.state(Core::TessaryPermission::accessibility), Core::PermissionState::notAsked());
    EXPECT_EQ(model.lastChecked(), now);
    ASSERT_TRUE(eventually([&] { return answered(); }));
    EXPECT_EQ(model.automationState(finder), Core::PermissionState::notAllowed());
    EXPECT_EQ(model.automationState(music), Core::PermissionState::unknown("Asked when first used"))
        << "a target that is not running";
}

TEST_F(PermissionsModelTest, AHungTargetShowsDidNotAnswerThenItsLateAnswerAndIsNeverAskedTwiceAtOnce)
{
    probe.hold(music);
    probe.setConsent(music, AutomationConsent::allowed);
    model.refresh();
    ASSERT_TRUE(eventually([&] { return answered(music); }));
    ASSERT_TRUE(eventually([&] { return model.automationState(music) == Core::PermissionState::unknown("Did not answer"); }));

    model.refresh(); // "Check Again" while the first query still waits
    ASSERT_TRUE(eventually([&] { return probe.consentQueries(finder) == 2; }));
    EXPECT_EQ(probe.consentQueries(music), 1);

    probe.release(music);
    EXPECT_TRUE(eventually([&] { return model.automationState(music) == Core::PermissionState::allowed(); }));
    model.refresh();
    EXPECT_TRUE(eventually([&] { return probe.consentQueries(music) == 2; })) << "answered, it is asked again";
}

TEST_F(PermissionsModelTest, AllowPromptsOnceThenSendsThePersonToTheSettingsPage)
{
    model.refresh();
    EXPECT_EQ(model.buttonTitle(Core::TessaryPermission::accessibility), "Allow…");

    // The prompt completes at once, so the row already reads as refused.
    model.allow(Core::TessaryPermission::accessibility);
    EXPECT_EQ(probe.prompts, QStringList({"accessibility"}));
    EXPECT_EQ(model.state(Core::TessaryPermission::accessibility), Core::PermissionState::notAllowed());
    EXPECT_EQ(model.buttonTitle(Core::TessaryPermission::accessibility), "Open the desktop's Settings…");

    model.allow(Core::TessaryPermission::accessibility);
    EXPECT_EQ(probe.prompts.size(), 1);
    EXPECT_EQ(probe.openedAddresses.size(), 1);

    // Coming back to the program after granting it refreshes the row.
    probe.accessibilityTrusted = true;
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(model.state(Core::TessaryPermission::accessibility), Core::PermissionState::allowed());
    EXPECT_EQ(model.buttonTitle(Core::TessaryPermission::accessibility), std::nullopt);
}

TEST_F(PermissionsModelTest, CameraRowFollowsThePersonsAnswer)
{
    model.refresh();
    model.allow(Core::TessaryPermission::camera);
    EXPECT_EQ(probe.prompts, QStringList({"camera"}));
    probe.answerCamera(Platform::Authorization::denied);
    EXPECT_TRUE(eventually([&] { return model.state(Core::TessaryPermission::camera) == Core::PermissionState::notAllowed(); }));
}

TEST_F(PermissionsModelTest, FullDiskAccessAndAutomationOnlyEverOpenTheirPages)
{
    model.refresh();
    EXPECT_EQ(model.buttonTitle(Core::TessaryPermission::fullDiskAccess), "Open the desktop's Settings…");
    EXPECT_EQ(model.buttonTitle(Core::TessaryPermission::automation), "Open the desktop's Settings…");
    probe.fullDisk = Platform::Authorization::notDetermined;
    model.allow(Core::TessaryPermission::fullDiskAccess);
    model.allow(Core::TessaryPermission::automation);
    EXPECT_TRUE(probe.prompts.isEmpty());
    EXPECT_EQ(probe.openedAddresses.size(), 2);
    EXPECT_TRUE(model.settingsNotice().isEmpty());

    probe.settingsUnavailable = QStringLiteral("No settings page here.");
    model.allow(Core::TessaryPermission::fullDiskAccess);
    EXPECT_EQ(model.settingsNotice(), "No settings page here.");
}
