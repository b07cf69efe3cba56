#include "Core/Permissions/DesktopService.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Support/Eventually.h"
#include "UI/Settings/Permissions/PermissionsModel.h"

#include <QGuiApplication>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using Core::PermissionState;
using Core::SystemGate;
using Platform::Fake::FakePermissionProbe;

namespace {

const QString notifications = QStringLiteral("org.freedesktop.Notifications");
const QString networkManager = QStringLiteral("org.freedesktop.NetworkManager");
const QString helper = QStringLiteral("/opt/Tessary apps/tessary-grant-input-access");

class PermissionsModelTest : public ::testing::Test {
protected:
    // Every service but `except` has given its real answer (a late answer
    // replaces the time-limit mark).
    bool answered(const QString& except = QString()) const
    {
        for (const Core::DesktopService& service : Core::DesktopService::all()) {
            const PermissionState state = model.serviceState(service.busName);
            if (service.busName != except
                && (state == PermissionState::unknown("Checking") || state == PermissionState::unknown("Did not answer")))
                return false;
        }
        return true;
    }

    // Queries still waiting end before the queue, and the queue before the probe.
    ~PermissionsModelTest() override { probe.release(networkManager); }

    FakePermissionProbe probe;
    QThreadPool queue;
    QDateTime now = QDateTime(QDate(2024, 5, 1), QTime(9, 30));
    QStringList copied;
    UI::PermissionsModel model{probe,
                               {.serviceTimeLimit = 20ms,
                                .now = [this] { return now; },
                                .serviceQueue = queue,
                                .inputAccessHelper = helper,
                                .copy = [this](const QString& text) { copied.append(text); }}};
};

} // namespace

// Each gate reads as the system has it, never as granted where Linux has nothing to grant.
TEST_F(PermissionsModelTest, ReadsEveryGateAsItIsAndEveryServiceOnItsWorker)
{
    EXPECT_EQ(model.state(SystemGate::camera), PermissionState::unknown("Checking"));
    EXPECT_EQ(model.serviceState(notifications), PermissionState::unknown("Checking"));
    EXPECT_FALSE(model.lastChecked());

    probe.accessibilityRefused = QStringLiteral("This is a Wayland session.");
    probe.cameraConnected = false;
    probe.setServiceRuns(notifications, true);
    model.refresh();
    EXPECT_EQ(model.states().size(), SystemGate::allCases().size());
    EXPECT_EQ(model.state(SystemGate::x11Session), PermissionState::notAllowed("This is a Wayland session."));
    EXPECT_EQ(model.state(SystemGate::inputDevices), PermissionState::notAllowed());
    EXPECT_EQ(model.state(SystemGate::camera), PermissionState::unknown("No camera connected"));
    EXPECT_EQ(model.lastChecked(), now);
    ASSERT_TRUE(eventually([&] { return answered(); }));
    EXPECT_EQ(model.serviceState(notifications), PermissionState::allowed());
    EXPECT_EQ(model.serviceState(networkManager), PermissionState::notAllowed()) << "no owner of its name";

    // Each gate not given says how to give it.
    EXPECT_TRUE(model.fix(SystemGate::x11Session).contains(QStringLiteral("Xorg")));
    EXPECT_TRUE(model.fix(SystemGate::inputDevices).endsWith(helper));
    EXPECT_TRUE(model.fix(SystemGate::camera).isEmpty()) << "nothing to give without a camera";

    probe.accessibilityRefused.clear();
    probe.screenRecordingAllowed = true;
    probe.inputDevices = true;
    probe.cameraConnected = true;
    probe.camera = Platform::Authorization::denied;
    // Coming back to the program after giving them refreshes the rows.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(model.state(SystemGate::x11Session), PermissionState::allowed());
    EXPECT_EQ(model.state(SystemGate::inputDevices), PermissionState::allowed());
    EXPECT_TRUE(model.fix(SystemGate::inputDevices).isEmpty());
    EXPECT_EQ(model.state(SystemGate::camera), PermissionState::notAllowed());
    EXPECT_TRUE(model.fix(SystemGate::camera).contains(QStringLiteral("video group")));
}

TEST_F(PermissionsModelTest, AHungServiceShowsDidNotAnswerThenItsLateAnswerAndIsNeverAskedTwiceAtOnce)
{
    probe.hold(networkManager);
    probe.setServiceRuns(networkManager, true);
    model.refresh();
    ASSERT_TRUE(eventually([&] { return answered(networkManager); }));
    ASSERT_TRUE(eventually([&] { return model.serviceState(networkManager) == PermissionState::unknown("Did not answer"); }));

    model.refresh(); // "Check Again" while the first query still waits
    ASSERT_TRUE(eventually([&] { return probe.consentQueries(notifications) == 2; }));
    // The first query may only now reach the probe: its worker can start after the time limit.
    EXPECT_TRUE(eventually([&] { return probe.consentQueries(networkManager) == 1; }));
    EXPECT_EQ(probe.consentQueries(networkManager), 1);

    probe.release(networkManager);
    EXPECT_TRUE(eventually([&] { return model.serviceState(networkManager) == PermissionState::allowed(); }));
    model.refresh();
    EXPECT_TRUE(eventually([&] { return probe.consentQueries(networkManager) == 2; })) << "answered, it is asked again";
}

// The input devices' row hands over the helper's command, quoted for a shell.
TEST_F(PermissionsModelTest, OnlyTheInputDevicesOfferTheirHelpersCommand)
{
    model.refresh();
    for (SystemGate gate : {SystemGate::x11Session, SystemGate::camera, SystemGate::desktopServices})
        EXPECT_EQ(model.buttonTitle(gate), std::nullopt) << gate.rawValue().toStdString();
    EXPECT_EQ(model.buttonTitle(SystemGate::inputDevices), "Copy Command");
    model.act(SystemGate::inputDevices);
    EXPECT_EQ(copied, QStringList{"'/opt/Tessary apps/tessary-grant-input-access'"});
    EXPECT_TRUE(model.notice().startsWith("Copied."));

    probe.inputDevices = true;
    model.refresh();
    EXPECT_EQ(model.buttonTitle(SystemGate::inputDevices), std::nullopt);
    model.act(SystemGate::inputDevices);
    EXPECT_EQ(copied.size(), 1) << "given, nothing to copy";
}
