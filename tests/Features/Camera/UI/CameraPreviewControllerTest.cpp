#include "Core/Settings/SettingsRules.h"
#include "Features/Camera/CameraPreviewService.h"
#include "Features/Camera/CameraSettings.h"
#include "Features/Camera/UI/CameraPreviewController.h"
#include "Features/Camera/UI/CameraPreviewWindow.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Platform/Camera/Fake/FakeCameraActivity.h"
#include "Platform/Camera/Fake/FakeCameraSource.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Platform/Settings/SettingsValue.h"
#include "Support/ShownPicture.h"

#include <QMenu>

#include <gtest/gtest.h>

using Features::Camera::CameraPreviewController;
using Features::Camera::CameraPreviewShape;
using Features::Camera::CameraPreviewState;
using Features::Camera::CameraPreviewWindow;
using Phase = CameraPreviewState::Phase;

namespace {

struct CameraPreviewRig {
    Platform::Fake::FakeUserDefaults store;
    Core::SettingsRules settings{store};
    Platform::Fake::FakeCameraSource source;
    Platform::Fake::FakePermissionProbe permissions;
    Platform::Fake::FakeCameraActivity activity;
    Features::Camera::CameraPreviewService service{source, permissions, activity, settings};
    Platform::Fake::FakeOwnWindows ownWindows;
    CameraPreviewController controller{service, settings, ownWindows};

    explicit CameraPreviewRig(int cameras)
    {
        for (int index = 0; index < cameras; ++index)
            source.devices.append({QStringLiteral("/dev/video%1").arg(index), QStringLiteral("Camera %1").arg(index), index == 0});
        permissions.camera = Platform::Authorization::authorized;
    }
    CameraPreviewWindow& window() const { return *controller.window(); }
};

QStringList cameraMenuTitles(QMenu& menu, QString* checkedCamera = nullptr)
{
    QStringList titles;
    for (QAction* action : menu.actions()) {
        titles.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        if (checkedCamera && action->isChecked() && action->text().startsWith(QLatin1String("Camera")))
            *checkedCamera = action->text();
    }
    return titles;
}

QAction* cameraMenuAction(QMenu& menu, const QString& title)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == title)
            return action;
    }
    return nullptr;
}

// A picture whose left half is red and right half blue.
QImage cameraTwoHalves()
{
    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(Qt::red);
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = frame.width() / 2; x < frame.width(); ++x)
            frame.setPixelColor(x, y, Qt::blue);
    }
    return frame;
}

} // namespace

TEST(CameraPreviewController, ShowsAMediumCircleUnlessTheSettingsSayOtherwiseAndTheMenuReshapesIt)
{
    CameraPreviewRig rig(2);
    rig.store.setObject(QStringLiteral("camera.size"), Platform::SettingsValue(QStringLiteral("huge")));
    rig.store.setObject(QStringLiteral("camera.shape"), Platform::SettingsValue(QStringLiteral("square")));
    rig.controller.show();
    ASSERT_TRUE(rig.controller.isShown());
    EXPECT_EQ(rig.window().size(), QSize(260, 260));
    EXPECT_EQ(rig.window().shape(), CameraPreviewShape::circle);
    EXPECT_EQ(rig.window().state().phase, Phase::running);

    QString checked;
    std::unique_ptr<QMenu> menu = rig.controller.makeMenu();
    EXPECT_EQ(cameraMenuTitles(*menu, &checked),
              (QStringList{"Small", "Medium", "Large", "-", "Circle", "Rounded rectangle", "-", "Camera 0", "Camera 1",
                           "-", "Close Camera Preview"}));
    EXPECT_EQ(checked, QStringLiteral("Camera 0"));
    EXPECT_TRUE(cameraMenuAction(*menu, QStringLiteral("Medium"))->isChecked());

    const QPoint centre = rig.window().geometry().center();
    cameraMenuAction(*menu, QStringLiteral("Rounded rectangle"))->trigger();
    EXPECT_EQ(rig.window().size(), QSize(260, 195));
    EXPECT_LE((rig.window().geometry().center() - centre).manhattanLength(), 1);
    EXPECT_EQ(rig.settings.read(Features::Camera::CameraSettings::shape), CameraPreviewShape::rounded);

    std::unique_ptr<QMenu> again = rig.controller.makeMenu();
    cameraMenuAction(*again, QStringLiteral("Camera 1"))->trigger();
    EXPECT_EQ(rig.source.running, QStringLiteral("/dev/video1"));

    cameraMenuAction(*rig.controller.makeMenu(), QStringLiteral("Close Camera Preview"))->trigger();
    EXPECT_FALSE(rig.controller.isShown());
    EXPECT_EQ(rig.service.state().phase, Phase::idle);
    EXPECT_EQ(rig.source.running, std::nullopt);

    CameraPreviewRig single(1);
    single.controller.show();
    EXPECT_FALSE(cameraMenuTitles(*single.controller.makeMenu()).contains(QStringLiteral("Camera 0")))
        << "one camera: no camera section";
}

TEST(CameraPreviewWindow, MirrorsThePictureIntoItsShapeAndSaysWhyItHasNone)
{
    Platform::Fake::FakeOwnWindows ownWindows;
    CameraPreviewWindow window(ownWindows, false);
    window.resize(260, 260);
    window.showState({Phase::running, {}});
    window.showFrame(cameraTwoHalves());
    const QImage drawn = window.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(65, 130), QColor(Qt::blue)) << "the left of the picture shows on the right";
    EXPECT_EQ(drawn.pixelColor(195, 130), QColor(Qt::red));
    EXPECT_NE(drawn.pixelColor(2, 2), QColor(Qt::red)) << "the corner lies outside the circle";
    shownPicture(window, {260, 260}, QStringLiteral("camera-preview-running.png"));

    window.showState({Phase::denied, {}});
    EXPECT_TRUE(window.frame().isNull()) << "no stale picture once the camera stops";
    window.showFrame(cameraTwoHalves());
    EXPECT_TRUE(window.frame().isNull());
    EXPECT_EQ(window.state().text(), QStringLiteral("Tessary may not open the camera here."));
    shownPicture(window, {260, 260}, QStringLiteral("camera-preview-denied.png"));

    window.setShape(CameraPreviewShape::rounded);
    window.resize(260, 195);
    EXPECT_EQ(window.cornerShape().boundingRect(), QRect(0, 0, 260, 195));
    EXPECT_FALSE(window.cornerShape().contains(QPoint(0, 0)));
    EXPECT_TRUE(window.cornerShape().contains(QPoint(18, 0)));
}
