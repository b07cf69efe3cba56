#include "Features/ScreenText/ScreenTextService.h"

#include "Features/ScreenText/ScreenCapture.h"
#include "Features/ScreenText/ScreenTextReader.h"
#include "Platform/Capture/Fake/FakeCaptureBackends.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Features::ScreenText;

namespace {

struct ServiceRig {
    ServiceRig()
    {
        QImage picture(100, 100, QImage::Format_RGB32);
        picture.fill(Qt::white);
        platform.screenGrabber().picture = picture;
        permissions.screenRecordingAllowed = true;
    }

    Platform::Fake::FakeCaptureBackends platform;
    Platform::Fake::FakePermissionProbe permissions;
    Platform::Fake::FakePasteboard pasteboard;
    FileTree folder;
    ScreenTextReader reader{platform.textRecogniser(), platform.codeScanner(), [](std::chrono::milliseconds) {}};
    ScreenCapture capture{platform, reader, [this] { return folder.path(); }};
    ScreenTextService service{capture, permissions, pasteboard};
    // What the service said on screen, and whether as a failure.
    QList<std::pair<QString, bool>> said;
    QMetaObject::Connection listening = QObject::connect(
        &service, &ScreenTextService::said, [this](const QString& sentence, bool failed) { said.append({sentence, failed}); });
};

} // namespace

TEST(ScreenTextService, CopiesThePickedAreasTextKeepingNoFile)
{
    ServiceRig rig;
    rig.platform.areaPicker().answer = Platform::PickedArea{QRect(0, 0, 40, 20), std::nullopt};
    rig.platform.textRecogniser().answers = {QList<Platform::TextObservation>{{QRectF(0, 0.4, 0.5, 0.2), "Total 42"}}};
    rig.pasteboard.setData("image/png", "old");
    rig.service.copyTextFromScreen();
    rig.service.copyTextFromScreen();
    EXPECT_TRUE(rig.service.isWorking());
    ASSERT_TRUE(eventually([&] { return !rig.service.isWorking(); }));
    EXPECT_EQ(rig.platform.areaPicker().starts.size(), 1);
    EXPECT_EQ(rig.pasteboard.text(), std::optional<QString>("Total 42"));
    EXPECT_TRUE(rig.pasteboard.data("image/png").isEmpty());
    EXPECT_EQ(rig.service.lastResult(), std::optional<QString>("Total 42"));
    EXPECT_EQ(rig.said, (QList<std::pair<QString, bool>>{{"Copied 8 characters", false}}));
    EXPECT_TRUE(QDir(rig.folder.path()).entryList(QDir::Files).isEmpty());
    // The engine saw the area, not the screen.
    EXPECT_EQ(rig.platform.textRecogniser().images, QList<QSize>({QSize(40, 20)}));
}

TEST(ScreenTextService, OutcomesShowInItsStateAndOnScreenAndACancelClearsTheLastError)
{
    ServiceRig rig;
    rig.permissions.screenRecordingAllowed = false;
    rig.service.copyTextFromScreen();
    EXPECT_EQ(rig.service.lastError(), std::optional<QString>(ScreenCapture::noSessionSentence));
    EXPECT_FALSE(rig.service.isWorking());
    EXPECT_FALSE(rig.service.needsRelaunch());

    rig.permissions.screenRecordingAllowed = true;
    rig.platform.areaPicker().answer = Platform::PickedArea{QRect(0, 0, 40, 20), std::nullopt};
    rig.platform.textRecogniser().answers = {QList<Platform::TextObservation>{}};
    rig.service.copyTextFromScreen();
    ASSERT_TRUE(eventually([&] { return !rig.service.isWorking(); }));
    EXPECT_EQ(rig.service.lastError(), std::optional<QString>("No text found in that area."));

    rig.platform.textRecogniser().answers = {Base::failure(QString("The engine broke."))};
    rig.service.copyTextFromScreen();
    ASSERT_TRUE(eventually([&] { return !rig.service.isWorking(); }));
    EXPECT_EQ(rig.service.lastError(), std::optional<QString>("Text recognition failed. The engine broke."));

    rig.platform.areaPicker().answer.reset();
    rig.service.copyTextFromScreen();
    ASSERT_TRUE(eventually([&] { return !rig.service.isWorking(); }));
    EXPECT_FALSE(rig.service.lastError());
    EXPECT_FALSE(rig.service.lastResult());
    // Each failure was said on screen; the cancel said nothing.
    EXPECT_EQ(rig.said, (QList<std::pair<QString, bool>>{{"No text found in that area.", true},
                                                          {"Text recognition failed. The engine broke.", true}}));
}
