#include "Core/Settings/SettingsRules.h"
#include "Features/Camera/CameraPreviewService.h"
#include "Features/Camera/CameraSettings.h"
#include "Platform/Camera/Fake/FakeCameraActivity.h"
#include "Platform/Camera/Fake/FakeCameraSource.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

using Features::Camera::CameraPreviewService;
using Features::Camera::CameraPreviewState;
using Features::Camera::CameraSettings;
using Phase = CameraPreviewState::Phase;
using Platform::CameraDevice;

namespace {

const CameraDevice cameraRigBuiltIn{QStringLiteral("/dev/video0"), QStringLiteral("Integrated Camera"), true};
const CameraDevice cameraRigExternal{QStringLiteral("/dev/video2"), QStringLiteral("USB Camera"), false};

struct CameraServiceRig {
    Platform::Fake::FakeUserDefaults store;
    Core::SettingsRules settings{store};
    Platform::Fake::FakeCameraSource source;
    Platform::Fake::FakePermissionProbe permissions;
    Platform::Fake::FakeCameraActivity activity;
    CameraPreviewService service{source, permissions, activity, settings};

    CameraServiceRig(QList<CameraDevice> devices = {cameraRigBuiltIn, cameraRigExternal})
    {
        source.devices = std::move(devices);
        permissions.camera = Platform::Authorization::authorized;
    }
    Phase phase() const { return service.state().phase; }
};

} // namespace

TEST(CameraPreviewService, ChoosesTheStoredCameraThenTheFirstBuiltInThenTheFirst)
{
    const CameraDevice secondExternal{QStringLiteral("usb-b"), QStringLiteral("Other"), false};
    const struct {
        QList<CameraDevice> devices;
        std::optional<QString> saved;
        std::optional<CameraDevice> chosen;
    } cases[] = {
        {{cameraRigBuiltIn, cameraRigExternal}, cameraRigExternal.id, cameraRigExternal},
        {{cameraRigExternal, cameraRigBuiltIn}, QStringLiteral("gone"), cameraRigBuiltIn},
        {{cameraRigExternal, cameraRigBuiltIn}, std::nullopt, cameraRigBuiltIn},
        {{cameraRigExternal, secondExternal}, std::nullopt, cameraRigExternal},
        {{}, cameraRigBuiltIn.id, std::nullopt},
    };
    for (const auto& example : cases)
        EXPECT_EQ(CameraPreviewService::choose(example.devices, example.saved), example.chosen);
}

TEST(CameraPreviewService, OpensTheChosenCameraAndShowsWhyNot)
{
    CameraServiceRig rig;
    rig.service.open();
    EXPECT_EQ(rig.phase(), Phase::running);
    EXPECT_EQ(rig.source.running, cameraRigBuiltIn.id);
    EXPECT_EQ(rig.service.selectedID(), cameraRigBuiltIn.id);
    EXPECT_EQ(rig.service.devices().size(), 2);

    int frames = 0;
    QObject::connect(&rig.service, &CameraPreviewService::frameArrived, [&frames] { ++frames; });
    rig.source.sendFrame(QImage(4, 3, QImage::Format_RGB32));
    rig.service.close();
    rig.source.sendFrame(QImage(4, 3, QImage::Format_RGB32));
    EXPECT_EQ(frames, 1) << "pictures only while the camera runs";
    EXPECT_EQ(rig.phase(), Phase::idle);
    EXPECT_EQ(rig.source.running, std::nullopt);
    EXPECT_EQ(rig.activity.reads, 1) << "the stop's log asks whether a camera runs anywhere";

    CameraServiceRig refusing;
    refusing.source.startsRun = false;
    refusing.service.open();
    EXPECT_EQ(refusing.service.state(),
              CameraPreviewState::failed(QStringLiteral("Integrated Camera could not be started. Another app may be using it.")));

    CameraServiceRig empty(QList<CameraDevice>{});
    empty.service.open();
    EXPECT_EQ(empty.phase(), Phase::noCamera);

    CameraServiceRig denied;
    denied.permissions.camera = Platform::Authorization::denied;
    denied.service.open();
    EXPECT_EQ(denied.phase(), Phase::denied);
    EXPECT_TRUE(denied.source.requests.isEmpty());
    EXPECT_EQ(denied.service.state().text(), QStringLiteral("Tessary may not open the camera here."));
}

TEST(CameraPreviewService, AnswersOvertakenByACloseChangeNothingAndLeaveNoCameraOn)
{
    // The permission's answer after a close.
    CameraServiceRig asking;
    asking.permissions.camera = Platform::Authorization::notDetermined;
    asking.service.open();
    EXPECT_EQ(asking.phase(), Phase::asking);
    asking.service.close();
    asking.permissions.answerCamera(Platform::Authorization::authorized);
    QCoreApplication::processEvents();
    EXPECT_EQ(asking.phase(), Phase::idle);
    EXPECT_EQ(asking.source.requests, QStringList{QStringLiteral("stop")});

    // A start still on its way when the preview closes.
    CameraServiceRig late;
    late.source.answersAtOnce = false;
    late.service.open();
    late.source.answerNext(); // the cameras are found; the start waits
    EXPECT_EQ(late.phase(), Phase::starting);
    late.service.close();
    late.source.answerAll();
    EXPECT_EQ(late.phase(), Phase::idle);
    EXPECT_EQ(late.source.running, std::nullopt);

    // A switch of camera whose stop is overtaken by a close starts nothing.
    CameraServiceRig switching;
    switching.service.open();
    switching.source.answersAtOnce = false;
    switching.service.select(cameraRigExternal.id);
    switching.service.close();
    switching.source.answerAll();
    EXPECT_EQ(switching.phase(), Phase::idle);
    EXPECT_EQ(switching.source.running, std::nullopt);
    EXPECT_EQ(switching.source.requests.filter(QStringLiteral("start")).size(), 1);
}

TEST(CameraPreviewService, SelectingStoresTheChoiceAndSwitchesARunningPreview)
{
    CameraServiceRig rig;
    rig.service.select(cameraRigExternal.id);
    EXPECT_EQ(rig.settings.read(CameraSettings::deviceID), cameraRigExternal.id);
    EXPECT_TRUE(rig.source.requests.isEmpty()) << "closed: the choice waits for the next open";
    rig.service.open();
    EXPECT_EQ(rig.source.running, cameraRigExternal.id);

    const qint64 generation = rig.service.generation();
    rig.source.requests.clear();
    rig.service.select(cameraRigExternal.id);
    EXPECT_TRUE(rig.source.requests.isEmpty()) << "the same camera again: no restart";
    EXPECT_EQ(rig.service.generation(), generation);

    rig.service.select(cameraRigBuiltIn.id);
    EXPECT_EQ(rig.source.requests,
              (QStringList{QStringLiteral("stop"), QStringLiteral("find"), QStringLiteral("start /dev/video0")}));
    EXPECT_EQ(rig.source.running, cameraRigBuiltIn.id);
    EXPECT_EQ(rig.service.selectedID(), cameraRigBuiltIn.id);
    EXPECT_EQ(rig.phase(), Phase::running);
}
