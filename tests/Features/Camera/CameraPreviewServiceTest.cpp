#include "Features/Camera/CameraPreviewService.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using Features::Camera::CameraDevice;
using Features::Camera::CameraPreviewService;
using Features::Camera::CameraSessionDriving;
using State = CameraPreviewService::State;

namespace {

// A driver whose answers the test hands out, with the sessions it holds.
class CameraTestDriver : public CameraSessionDriving {
public:
    void start(const QString& deviceID, std::function<void(bool)> completion) override
    {
        started.append(deviceID);
        pendingStarts.append(std::move(completion));
    }
    void stop(std::function<void()> completion) override
    {
        ++stops;
        running = 0;
        completion();
    }
    // The oldest start answers; a running session is then held.
    void answerStart(bool runs)
    {
        if (runs)
            ++running;
        pendingStarts.takeFirst()(runs);
    }

    QStringList started;
    QList<std::function<void(bool)>> pendingStarts;
    int stops = 0;
    int running = 0;
};

struct CameraRig {
    CameraTestDriver driver;
    CameraPreviewService::Authorization authorization = CameraPreviewService::Authorization::authorized;
    std::function<void(bool)> permissionAnswer;
    QList<CameraDevice> devices{{"usb-1", "Desk Camera", false}, {"builtin", "Integrated Camera", true}};
    std::optional<QString> saved;
    CameraPreviewService service{driver,
                                 {[this] { return authorization; },
                                  [this](std::function<void(bool)> answer) { permissionAnswer = std::move(answer); },
                                  [this] { return devices; }, [this] { return saved; },
                                  [this](const QString& id) { saved = id; }}};
};

} // namespace

TEST(CameraDevice, TheSavedDeviceThenABuiltInOneThenTheFirst)
{
    const CameraDevice external{"usb-1", "Desk", false}, builtIn{"builtin", "Integrated", true}, other{"usb-2", "Other", false};
    EXPECT_EQ(CameraDevice::choose({external, builtIn}, QStringLiteral("usb-1")), external);
    EXPECT_EQ(CameraDevice::choose({external, builtIn}, QStringLiteral("gone")), builtIn);
    EXPECT_EQ(CameraDevice::choose({external, other}, std::nullopt), external);
    EXPECT_EQ(CameraDevice::choose({}, QStringLiteral("usb-1")), std::nullopt);
}

TEST(CameraPreviewService, StartsTheChosenCameraAndSaysWhyNot)
{
    CameraRig rig;
    rig.service.open();
    EXPECT_EQ(rig.service.state(), State::starting);
    EXPECT_EQ(rig.driver.started, QStringList{"builtin"});
    rig.driver.answerStart(true);
    EXPECT_EQ(rig.service.state(), State::running);

    rig.service.close();
    EXPECT_EQ(rig.service.state(), State::idle);
    rig.service.open();
    rig.driver.answerStart(false);
    EXPECT_EQ(rig.service.state(), State::failed);
    EXPECT_EQ(CameraPreviewService::sentence(State::failed, rig.service.failure()),
              QStringLiteral("Integrated Camera could not be started. Another app may be using it."));

    rig.devices.clear();
    rig.service.open();
    EXPECT_EQ(rig.service.state(), State::noCamera);
    rig.authorization = CameraPreviewService::Authorization::denied;
    rig.service.open();
    EXPECT_EQ(rig.service.state(), State::denied);
    EXPECT_EQ(CameraPreviewService::sentence(State::denied, {}), QStringLiteral("Tessary may not open the camera here."));
}

TEST(CameraPreviewService, LateAnswersChangeNothingAndALateSessionIsStopped)
{
    CameraRig rig;
    rig.authorization = CameraPreviewService::Authorization::notDetermined;
    rig.service.open();
    EXPECT_EQ(rig.service.state(), State::asking);
    rig.service.close();
    rig.permissionAnswer(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.service.state(), State::idle);
    EXPECT_TRUE(rig.driver.started.isEmpty());

    rig.authorization = CameraPreviewService::Authorization::authorized;
    rig.service.open();
    rig.service.close();
    const int stops = rig.driver.stops;
    rig.driver.answerStart(true);
    EXPECT_EQ(rig.service.state(), State::idle);
    EXPECT_EQ(rig.driver.stops, stops + 1) << "a session that started after the close is stopped";
    EXPECT_EQ(rig.driver.running, 0);
}

TEST(CameraPreviewService, ASwitchRestartsOnTheNewDeviceAndWhileIdleOnlyStores)
{
    CameraRig rig;
    rig.service.select(QStringLiteral("usb-1"));
    EXPECT_EQ(rig.saved, QStringLiteral("usb-1"));
    EXPECT_TRUE(rig.driver.started.isEmpty());
    rig.service.open();
    rig.driver.answerStart(true);
    EXPECT_EQ(rig.driver.started, QStringList{"usb-1"});

    const int stops = rig.driver.stops;
    rig.service.select(QStringLiteral("usb-1"));
    EXPECT_EQ(rig.driver.stops, stops) << "the device already chosen changes nothing";
    rig.service.select(QStringLiteral("builtin"));
    EXPECT_EQ(rig.driver.started, (QStringList{"usb-1", "builtin"}));
    EXPECT_EQ(rig.service.selectedID(), QStringLiteral("builtin"));
}
