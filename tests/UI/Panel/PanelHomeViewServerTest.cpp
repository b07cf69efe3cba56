#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Platform/Audio/PulseAudioOutputDevices.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Support/Eventually.h"
#include "Support/PrivateSoundServer.h"
#include "Support/RequireServer.h"
#include "Support/ScopedEnvironment.h"
#include "UI/Kit/KeyablePanel.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"
#include "UI/Panel/PanelHomeView.h"
#include "UI/Panel/Sliders/ControlCentreSlider.h"
#include "UI/Panel/Sliders/SliderModule.h"

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>

namespace {

bool setSinkVolume(const PrivateSoundServer& server, int percent)
{
    QProcess pactl;
    pactl.setProcessEnvironment(server.clientEnvironment());
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("set-sink-volume"), QStringLiteral("tessary_test_sink"),
                                          QString::number(percent) + u'%'});
    return pactl.waitForFinished(3000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

// The sink's level as the server holds it, in percent; -1 when unknown.
int sinkPercent(const PrivateSoundServer& server)
{
    QProcess pactl;
    pactl.setProcessEnvironment(server.clientEnvironment());
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("get-sink-volume"), QStringLiteral("tessary_test_sink")});
    if (!pactl.waitForFinished(3000))
        return -1;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("(\\d+)%")).match(QString::fromUtf8(pactl.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

// The output's level set from outside, as pactl or another mixer sets it,
// moves the home page's Sound slider while the panel shows; the slider
// keeps still while the person holds it and reads the server once let go.
TEST(PanelHomeViewOnServer, TheSoundSliderFollowsTheOutputsLevelSetFromOutside)
{
    PrivateSoundServer server;
    REQUIRE_SERVER(server);
    ScopedEnvironment environment;
    server.becomeTheServerOf(environment);
    Platform::Linux::PulseAudioOutputDevices outputs;
    ASSERT_TRUE(eventually([&] { return outputs.defaultOutputDevice().value_or(0) != 0; }, 5000));
    ASSERT_TRUE(setSinkVolume(server, 50));
    ASSERT_TRUE(eventually([&] { return std::abs(outputs.volume(*outputs.defaultOutputDevice()).value_or(-1) - 0.5) < 0.01; }));

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    defaults.setPanelSections({{Core::PanelSection::system, true}});
    Shell::Contributions contributions;
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::MainPanel panel(defaults, contributions, outputs, ownWindows, {});
    panel.controller().show(QRect(600, 0, 0, 0), false);
    const auto slider = [&]() -> UI::ControlCentreSlider* {
        const auto* home = panel.controller().panel()->findChild<UI::PanelHomeView*>();
        return home && home->soundSlider() ? home->soundSlider()->slider() : nullptr;
    };
    const auto shown = [&] { return slider() ? slider()->value() : -1.0; };
    ASSERT_TRUE(slider());
    EXPECT_NEAR(shown(), 0.5, 0.01);

    for (const int percent : {30, 80}) {
        ASSERT_TRUE(setSinkVolume(server, percent));
        EXPECT_TRUE(eventually([&] { return std::abs(shown() - percent / 100.0) < 0.01; }, 5000))
            << percent << "%, the slider shows " << shown();
    }

    // Held, the slider is the person's; let go, it shows the server's level.
    const QPointF middle = QRectF(slider()->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, middle, slider()->mapToGlobal(middle), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(slider(), &press);
    const double held = shown();
    ASSERT_NEAR(held, 0.5, 0.05);
    ASSERT_TRUE(eventually([&] { return std::abs(sinkPercent(server) - held * 100) < 1.5; }));
    ASSERT_TRUE(setSinkVolume(server, 40));
    EXPECT_FALSE(eventually([&] { return shown() != held; }, 500)) << "the slider moved under the person's hand";
    QMouseEvent release(QEvent::MouseButtonRelease, middle, slider()->mapToGlobal(middle), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(slider(), &release);
    EXPECT_TRUE(eventually([&] { return std::abs(shown() - 0.4) < 0.01; }, 5000)) << "the slider shows " << shown();
}
