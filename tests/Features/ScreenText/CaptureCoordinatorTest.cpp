#include "Features/ScreenText/CaptureCoordinator.h"
#include "Features/ScreenText/CaptureFiles.h"

#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/ScreenText/ScreenCapture.h"
#include "Features/ScreenText/ScreenTextReader.h"
#include "Features/ScreenText/ScreenTextSettings.h"
#include "Platform/Capture/Fake/FakeCaptureBackends.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using namespace Features::ScreenText;

namespace {

struct CoordinatorRig {
    CoordinatorRig()
    {
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        platform.screenGrabber().picture = picture;
        platform.areaPicker().answer = Platform::PickedArea{QRect(0, 0, 20, 10), std::nullopt};
        permissions.screenRecordingAllowed = true;
        QDir().mkpath(folders.filePath("captures"));
        QDir().mkpath(folders.filePath("Screenshots"));
        CaptureCoordinator::Hooks hooks;
        hooks.alert = [this](const CaptureCoordinator::Alert& alert) {
            alerts.append(alert);
            return answer;
        };
        hooks.showActions = [this](const QString& path) { actions.append(path); };
        hooks.reveal = [this](const QString& path) { revealed.append(path); };
        hooks.openLink = [this](const QUrl& link) { opened.append(link); };
        hooks.screenIndexUnderPointer = [this] { return pointerScreen; };
        hooks.screenshotFolder = [this]() -> std::optional<QString> { return screenshots; };
        hooks.now = [] { return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)); };
        hooks.saved = [this](const QString& kept) { saved.append(kept); };
        hooks.annotate = [this](const QString& path) {
            annotated.append(path);
            return QFileInfo(path).size() > 0;
        };
        coordinator = std::make_unique<CaptureCoordinator>(capture, defaults, permissions, pasteboard, hooks);
    }

    bool idle() { return eventually([this] { return !coordinator->isCapturing(); }); }
    // An area capture handed to the card, as its buttons get it.
    std::optional<QString> cardCapture()
    {
        coordinator->capture(CaptureMode::area, CaptureFollowUp::actions);
        if (!idle() || actions.size() != 1)
            return std::nullopt;
        return actions.front();
    }
    QStringList captures() const { return QDir(folders.filePath("captures")).entryList(QDir::Files); }

    Platform::Fake::FakeCaptureBackends platform;
    Platform::Fake::FakePermissionProbe permissions;
    Platform::Fake::FakePasteboard pasteboard;
    Platform::Fake::FakeUserDefaults settings;
    Core::Defaults defaults{settings};
    FileTree folders;
    ScreenTextReader reader{platform.textRecogniser(), platform.codeScanner(), [](std::chrono::milliseconds) {}};
    ScreenCapture capture{platform, reader, [this] { return folders.filePath("captures"); }};
    QList<CaptureCoordinator::Alert> alerts;
    int answer = 0;
    QStringList actions;
    QStringList revealed;
    QStringList saved;
    QStringList annotated;
    QList<QUrl> opened;
    std::optional<int> pointerScreen;
    std::optional<QString> screenshots = folders.filePath("Screenshots");
    std::unique_ptr<CaptureCoordinator> coordinator;
};

} // namespace

TEST(CaptureCoordinator, TheStoredFollowUpChoosesUnlessTheRequestNamesOne)
{
    const std::pair<std::optional<QString>, bool> stored[] = {
        {std::nullopt, true}, {QString("Copy"), true}, {QString("nonsense"), true}, {QString("copy"), false}};
    for (const auto& [value, showsCard] : stored) {
        CoordinatorRig rig;
        if (value)
            rig.settings.setObject(ScreenTextSettings::followUp, *value);
        rig.coordinator->capture(CaptureMode::area);
        ASSERT_TRUE(rig.idle());
        ASSERT_TRUE(eventually([&] { return !rig.actions.isEmpty() || rig.pasteboard.restores() > 0; }));
        EXPECT_EQ(rig.actions.size(), showsCard ? 1 : 0) << value.value_or("none").toStdString();
    }
    CoordinatorRig rig;
    rig.settings.setObject(ScreenTextSettings::followUp, QString("copy"));
    rig.coordinator->capture(CaptureMode::area, CaptureFollowUp::actions);
    ASSERT_TRUE(eventually([&] { return !rig.actions.isEmpty(); }));
    EXPECT_EQ(rig.pasteboard.restores(), 0);
}

TEST(CaptureCoordinator, OneCaptureAtATimeAndNoneWithoutAnX11Session)
{
    CoordinatorRig rig;
    rig.coordinator->capture(CaptureMode::area, CaptureFollowUp::save);
    rig.coordinator->capture(CaptureMode::area, CaptureFollowUp::save);
    rig.coordinator->record();
    ASSERT_TRUE(rig.idle());
    EXPECT_EQ(rig.platform.areaPicker().starts.size(), 1);
    EXPECT_EQ(rig.captures().size(), 1);

    rig.permissions.screenRecordingAllowed = false;
    rig.coordinator->capture(CaptureMode::screen);
    EXPECT_FALSE(rig.coordinator->isCapturing());
    ASSERT_EQ(rig.alerts.size(), 1);
    EXPECT_EQ(rig.alerts.front().message, ScreenCapture::noSessionSentence);
    EXPECT_TRUE(rig.alerts.front().buttons.isEmpty());
}

TEST(CaptureCoordinator, TheScreenUnderThePointerIsTaken)
{
    CoordinatorRig rig;
    rig.platform.screenGrabber().screenList = {QRect(0, 0, 100, 100), QRect(100, 0, 100, 50)};
    rig.pointerScreen = 1;
    rig.coordinator->capture(CaptureMode::screen, CaptureFollowUp::save);
    ASSERT_TRUE(rig.idle());
    EXPECT_EQ(rig.platform.screenGrabber().grabbedAreas, QList<QRect>({QRect(100, 0, 100, 50)}));
}

TEST(CaptureCoordinator, CopyPutsThePictureAndItsFileInOneItem)
{
    CoordinatorRig rig;
    rig.coordinator->capture(CaptureMode::area, CaptureFollowUp::copy);
    ASSERT_TRUE(eventually([&] { return rig.pasteboard.restores() == 1; }));
    const QString file = rig.folders.filePath("captures/" + rig.captures().front());
    EXPECT_EQ(rig.pasteboard.urls(), QList<QUrl>({QUrl::fromLocalFile(file)}));
    QFile bytes(file);
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    EXPECT_EQ(rig.pasteboard.data("image/png"), bytes.readAll());

    rig.folders.write("captures/broken.png", "no picture");
    rig.coordinator->route(rig.folders.filePath("captures/broken.png"), CaptureFollowUp::copy);
    EXPECT_EQ(rig.pasteboard.restores(), 1);
}

TEST(CaptureCoordinator, ARecordingIsKeptAndRevealedAndAFailedKeepSaysSo)
{
    CoordinatorRig rig;
    rig.coordinator->record();
    ASSERT_TRUE(rig.idle());
    ASSERT_EQ(rig.revealed.size(), 1);
    EXPECT_EQ(QFileInfo(rig.revealed.front()).fileName(), "Tessary Recording 2024-03-05 at 14.07.09.mov");

    rig.screenshots = rig.folders.filePath("gone");
    rig.coordinator->record();
    ASSERT_TRUE(rig.idle());
    EXPECT_EQ(rig.revealed.size(), 1);
    ASSERT_EQ(rig.alerts.size(), 1);
    EXPECT_EQ(rig.alerts.front().message, "It could not be saved");
}

// The card's Save keeps the capture in the screenshot folder and says where
// it went; a save that fails says why instead.
TEST(CaptureCoordinator, ASaveSaysWhereTheFileWent)
{
    CoordinatorRig rig;
    const std::optional<QString> capture = rig.cardCapture();
    ASSERT_TRUE(capture);
    rig.coordinator->route(*capture, CaptureFollowUp::save);
    ASSERT_EQ(rig.saved.size(), 1);
    EXPECT_EQ(rig.saved.front(), rig.folders.filePath("Screenshots/Tessary Screenshot 2024-03-05 at 14.07.09.png"));
    EXPECT_EQ(CaptureFiles::keptSentence(rig.saved.front(), rig.folders.path()), QStringLiteral("Saved to ~/Screenshots"));
    EXPECT_EQ(CaptureFiles::keptSentence(QStringLiteral("/media/disk/shots/a.png"), QStringLiteral("/home/me/")),
              QStringLiteral("Saved to /media/disk/shots"));
    EXPECT_EQ(CaptureFiles::keptSentence(QStringLiteral("/home/mel/a.png"), QStringLiteral("/home/me")),
              QStringLiteral("Saved to /home/mel"));

    rig.screenshots = rig.folders.filePath("gone");
    rig.coordinator->route(*capture, CaptureFollowUp::save);
    EXPECT_EQ(rig.saved.size(), 1);
    EXPECT_EQ(rig.alerts.size(), 1);
}

// Annotating opens a window on the capture, or says why none opened.
TEST(CaptureCoordinator, AnAnnotationThatCannotOpenSaysSo)
{
    CoordinatorRig rig;
    const std::optional<QString> capture = rig.cardCapture();
    ASSERT_TRUE(capture);
    rig.coordinator->route(*capture, CaptureFollowUp::annotate);
    EXPECT_EQ(rig.annotated, QStringList{*capture});
    EXPECT_TRUE(rig.alerts.isEmpty());

    rig.folders.write("captures/empty.png", QByteArray());
    rig.coordinator->route(rig.folders.filePath("captures/empty.png"), CaptureFollowUp::annotate);
    ASSERT_EQ(rig.alerts.size(), 1);
    EXPECT_EQ(rig.alerts.front().message, QStringLiteral("It could not be annotated"));
}

TEST(CaptureCoordinator, TextAndCodesAreCopiedAndOnlyAChosenLinkOpens)
{
    CoordinatorRig rig;
    rig.folders.write("captures/shot.png", QByteArray());
    QImage(10, 10, QImage::Format_RGB32).save(rig.folders.filePath("captures/shot.png"));
    const QString shot = rig.folders.filePath("captures/shot.png");

    rig.platform.textRecogniser().answers = {QList<Platform::TextObservation>{{QRectF(0, 0.4, 0.2, 0.2), "Word"}}};
    rig.coordinator->copyText(shot);
    ASSERT_TRUE(eventually([&] { return rig.pasteboard.text() == std::optional<QString>("Word"); }));
    EXPECT_TRUE(rig.alerts.isEmpty());

    rig.platform.codeScanner().answer = QList<Platform::CodeObservation>{{QRectF(0, 0, 1, 1), QString(" https://example.org ")}};
    rig.coordinator->readCode(shot);
    ASSERT_TRUE(eventually([&] { return rig.alerts.size() == 1; }));
    EXPECT_EQ(rig.pasteboard.text(), std::optional<QString>(" https://example.org "));
    EXPECT_EQ(rig.alerts.back().buttons, QStringList({"Open Link", "Close"}));
    EXPECT_EQ(rig.opened, QList<QUrl>({QUrl("https://example.org")}));

    rig.answer = 1;
    rig.coordinator->readCode(shot);
    ASSERT_TRUE(eventually([&] { return rig.alerts.size() == 2; }));
    EXPECT_EQ(rig.opened.size(), 1);

    rig.platform.codeScanner().answer = QList<Platform::CodeObservation>{};
    rig.pasteboard.setText(QString("before"));
    rig.coordinator->readCode(shot);
    ASSERT_TRUE(eventually([&] { return rig.alerts.size() == 3; }));
    EXPECT_EQ(rig.alerts.back().message, "No QR code found");
    EXPECT_EQ(rig.pasteboard.text(), std::optional<QString>("before"));
}

TEST(CaptureCoordinator, ShortcutsAreBoundFromTheirSettingsAndDroppedWhenRemoved)
{
    CoordinatorRig rig;
    Platform::Fake::FakeHotKeyBackend hotKeys;
    Core::HotKeyCenter center{hotKeys};
    Core::ShortcutRegistry registry{center};
    rig.defaults.setShortcut(Core::GlobalShortcut{20, Core::GlobalShortcut::cmdKey | Core::GlobalShortcut::shiftKey,
                                                  QStringLiteral("3")},
                             ScreenTextSettings::screenShortcut);
    rig.defaults.setShortcut(Core::GlobalShortcut{21, Core::GlobalShortcut::cmdKey | Core::GlobalShortcut::shiftKey,
                                                  QStringLiteral("4")},
                             ScreenTextSettings::areaShortcut);
    rig.coordinator->registerShortcuts(registry);
    ASSERT_EQ(rig.coordinator->shortcutIDs().size(), 2);
    EXPECT_TRUE(registry.record("captureScreenShortcut"));

    rig.defaults.setShortcut(std::nullopt, ScreenTextSettings::screenShortcut);
    rig.coordinator->registerShortcuts(registry);
    EXPECT_EQ(rig.coordinator->shortcutIDs().size(), 1);
    EXPECT_FALSE(registry.record("captureScreenShortcut"));
    hotKeys.press(hotKeys.grabbedIds().first());
    ASSERT_TRUE(eventually([&] { return rig.platform.areaPicker().starts.size() == 1; }));
    ASSERT_TRUE(rig.idle());
}
