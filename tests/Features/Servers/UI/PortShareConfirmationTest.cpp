#include "Features/Servers/UI/PortShareConfirmation.h"

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Core/Settings/Defaults.h"
#include "Features/Ports/ListeningPort.h"
#include "Features/Servers/FakeTunnelProcess.h"
#include "Features/Servers/RecordedProcess.h"
#include "Features/Servers/ServersSettings.h"
#include "Features/Servers/Sharing/PortShareService.h"
#include "Features/Servers/Sharing/TestRelays.h"
#include "Features/Servers/UI/PortShareQuestion.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "UI/Overlays/HUD.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Features::Servers;
using namespace std::chrono_literals;
using Features::Ports::ListeningPort;

namespace {

struct Shown {
    QString text;
    QString symbol;
};

// The confirmation over a share service with fake ssh, an overlay that keeps
// its messages and a question the test answers.
struct ConfirmationRig {
    ConfirmationRig() { hud.island = [this](const QString& text, const QString& symbol, const QColor&) {
        shown.append({text, symbol});
        return true;
    }; }

    QTemporaryDir folder;
    ManualGatheringClock clock;
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Platform::Fake::FakePasteboard pasteboard;
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::HUD hud{ownWindows, UI::HUDTimeline::Durations{1000ms, 10ms}};
    QList<Shown> shown;
    QList<ShareRequest> asked;
    std::function<std::optional<ShareRequest>(const ShareRequest&)> answer = [](const ShareRequest&) {
        return std::optional<ShareRequest>();
    };
    QList<ListeningPort> listening{{3000, 42, QStringLiteral("node"), QStringLiteral("Vite"), true, {}},
                                   {5000, 43, QStringLiteral("python3"), std::nullopt, true, {}}};
    PortShareService service{PortShareService::Environment{
        .directory = folder.path(),
        .executable = QStringLiteral("/usr/bin/ssh"),
        .relays = testRelays(),
        .startProcess = [](const QString&, const QStringList& arguments) -> std::unique_ptr<TunnelProcess> {
            return std::make_unique<FakeTunnelProcess>(7000, arguments);
        },
        .clock = &clock,
        .now = [] { return QDateTime::currentDateTimeUtc(); },
        .endLeftover = [](const RecordedProcess&) { return false; },
    }};
    PortShareConfirmation confirmation{PortShareConfirmation::Environment{
        .service = service,
        .defaults = defaults,
        .hud = hud,
        .pasteboard = pasteboard,
        .listening = [this] { return listening; },
        .ask = [this](const ShareRequest& request) {
            asked.append(request);
            return answer(request);
        },
    }};

    QStringList texts() const
    {
        QStringList all;
        for (const Shown& message : shown)
            all << message.text;
        return all;
    }
};

} // namespace

TEST(PortShareConfirmation, RefusesWithoutAskingWhatTheServiceWouldRefuse)
{
    ConfirmationRig rig;
    rig.confirmation.begin(0);
    rig.confirmation.begin(65536);
    rig.service.begin({3000, ShareProvider::anonymousRelay, ShareLength::twoHours, std::nullopt});
    rig.confirmation.begin(3000);
    rig.service.begin({3001, ShareProvider::anonymousRelay, ShareLength::twoHours, std::nullopt});
    rig.service.begin({3002, ShareProvider::anonymousRelay, ShareLength::twoHours, std::nullopt});
    rig.confirmation.begin(4000);
    EXPECT_EQ(rig.texts(), (QStringList{"A port is a number from 1 to 65535.", "A port is a number from 1 to 65535.",
                                        "Port 3000 is already shared.",
                                        "Three ports can be shared at once. Stop one first."}));
    EXPECT_EQ(rig.shown.first().symbol, QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_TRUE(rig.asked.isEmpty());
}

TEST(PortShareConfirmation, AsksWithTheStoredChoicesAndKeepsOnlyConfirmedOnes)
{
    ConfirmationRig rig;
    rig.defaults.rules().write(ServersSettings::shareLength, QStringLiteral("forever"));
    rig.confirmation.begin(3000);
    ASSERT_EQ(rig.asked.size(), 1);
    EXPECT_EQ(rig.asked[0], (ShareRequest{3000, ShareProvider::anonymousRelay, ShareLength::twoHours,
                                          QStringLiteral("Vite (node)")}));
    // A cancel stores nothing, says nothing and starts nothing.
    EXPECT_TRUE(rig.shown.isEmpty());
    EXPECT_TRUE(rig.service.shares().isEmpty());
    EXPECT_EQ(rig.defaults.rules().read(ServersSettings::shareLength), QStringLiteral("forever"));

    rig.answer = [](ShareRequest request) {
        request.provider = ShareProvider::keyedRelay;
        request.length = ShareLength::untilStopped;
        return std::optional(request);
    };
    rig.confirmation.begin(5000);
    EXPECT_EQ(rig.asked[1].listener, QStringLiteral("python3"));
    ASSERT_EQ(rig.service.shares().size(), 1);
    EXPECT_EQ(rig.service.shares()[0].provider, ShareProvider::keyedRelay);
    EXPECT_EQ(rig.confirmation.preferredProvider(), ShareProvider::keyedRelay);
    EXPECT_EQ(rig.confirmation.preferredLength(), ShareLength::untilStopped);

    // Shares started while the question was open: refused after it, the choices kept.
    rig.answer = [&rig](ShareRequest request) {
        rig.service.begin({6001, ShareProvider::anonymousRelay, ShareLength::twoHours, std::nullopt});
        rig.service.begin({6002, ShareProvider::anonymousRelay, ShareLength::twoHours, std::nullopt});
        request.length = ShareLength::thirtyMinutes;
        return std::optional(request);
    };
    rig.confirmation.begin(7000);
    EXPECT_EQ(rig.texts().last(), QStringLiteral("Three ports can be shared at once. Stop one first."));
    EXPECT_EQ(rig.service.active().size(), 3);
    EXPECT_EQ(rig.confirmation.preferredLength(), ShareLength::thirtyMinutes);
    EXPECT_EQ(PortShareConfirmation::listenerName(rig.listening, 9), std::nullopt);
}

TEST(PortShareConfirmation, SaysEachEventAndCopiesANewAddress)
{
    ConfirmationRig rig;
    PortShare share{.id = QUuid::createUuid(), .port = 3000, .provider = ShareProvider::keyedRelay,
                    .length = ShareLength::twoHours, .listener = std::nullopt, .state = {},
                    .address = QUrl(QStringLiteral("https://me.keys.test")), .addressChangedAt = std::nullopt,
                    .startedAt = {}, .endsAt = std::nullopt};
    rig.confirmation.handle({ShareEvent::Kind::up, share, {}});
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("https://me.keys.test"));
    rig.confirmation.handle({ShareEvent::Kind::addressChanged, share, {}});
    rig.confirmation.handle({ShareEvent::Kind::ended, share, ShareEnding::of(ShareEnding::Kind::expired)});
    EXPECT_EQ(rig.texts(), (QStringList{"Port 3000 is shared. Address copied",
                                        "keys.test gave port 3000 a new address. The old link no longer works",
                                        "Port 3000: The share ended: its time was up."}));
    EXPECT_EQ(rig.shown[0].symbol, QStringLiteral("link"));
    EXPECT_EQ(rig.shown[2].symbol, QStringLiteral("exclamationmark.triangle.fill"));
}

TEST(PortShareQuestion, ReturnCancelsTheMenusRewriteTheTextAndSharingTakesAClick)
{
    PortShareQuestion question({3000, ShareProvider::anonymousRelay, ShareLength::twoHours, std::nullopt},
                               testRelays());
    EXPECT_EQ(question.lengthMenu().currentText(), QStringLiteral("2 hours"));
    EXPECT_EQ(question.providerMenu().currentText(), QStringLiteral("open.test"));
    EXPECT_EQ(question.providerMenu().accessibleName(), QStringLiteral("Service"));
    EXPECT_EQ(question.alert().windowTitle(), QStringLiteral("Share port 3000 on the internet?"));
    question.providerMenu().setCurrentIndex(1);
    question.lengthMenu().setCurrentIndex(3);
    EXPECT_EQ(question.request().provider, ShareProvider::keyedRelay);
    EXPECT_TRUE(question.informativeText().contains(QStringLiteral("keys.test will see your SSH public key")));
    EXPECT_TRUE(question.informativeText().contains(QStringLiteral("It stays up until you stop it")));

    QTimer::singleShot(0, [&question] { QTest::keyClick(&question.alert(), Qt::Key_Return); });
    EXPECT_EQ(question.ask(), std::nullopt);
    QTimer::singleShot(0, [&question] { question.shareButton().click(); });
    const std::optional<ShareRequest> chosen = question.ask();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->length, ShareLength::untilStopped);
}

TEST(PortShareQuestion, ScreenshotsOfEachRelayAndLength)
{
    const ShareRelays relays = ShareRelays{};
    QList<int> heights;
    for (const ShareProvider provider : ShareProviders::all()) {
        for (const ShareLength length : ShareLengths::all()) {
            PortShareQuestion question({5173, provider, length, QStringLiteral("Vite (node)")}, relays);
            const QImage image = shownPicture(question.alert(), QSize(), QStringLiteral("port-share-%1-%2.png")
                                                               .arg(ShareProviders::rawValue(provider),
                                                                    ShareLengths::rawValue(length)));
            EXPECT_GT(image.width(), 360);
            // The warning, texts, two menus and two buttons, all in view.
            EXPECT_GT(image.height(), question.cancelButton().height() + question.providerMenu().height() * 2 + 60);
            EXPECT_TRUE(question.cancelButton().isDefault());
            EXPECT_FALSE(question.shareButton().isDefault());
            heights << image.height();
        }
    }
    EXPECT_EQ(heights.size(), 8);
}
