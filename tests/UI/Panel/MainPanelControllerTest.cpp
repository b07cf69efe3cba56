#include "UI/Panel/MainPanelController.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Shell/Panel/PanelPlacement.h"
#include "Shell/Panel/PanelReopenRule.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "Shell/Panel/PanelTileDrag.h"
#include "UI/Kit/KeyablePanel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Core::PanelSection;
using TimePoint = std::chrono::steady_clock::time_point;
using std::chrono::milliseconds;
using std::chrono::seconds;

class MainPanelControllerTest : public ::testing::Test {
protected:
    UI::MainPanelController::Hooks makeHooks()
    {
        UI::MainPanelController::Hooks hooks;
        hooks.makeContent = [](UI::KeyablePanel&) {
            auto* content = new QWidget;
            content->setFixedSize(340, 300);
            return content;
        };
        hooks.anchor = [this] { return statusAnchor; };
        hooks.pressedButtons = [this] { return buttons; };
        hooks.visibilityChanged = [this](bool visible) { shown.append(visible); };
        return hooks;
    }

    void pressEscape()
    {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(controller.panel(), &escape);
    }
    // Another window takes the focus from the panel.
    void loseFocus()
    {
        ASSERT_TRUE(QTest::qWaitForWindowActive(controller.panel(), 2000));
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere, 2000));
        QCoreApplication::processEvents();
    }
    void leaveAt(PanelSection section)
    {
        controller.show(statusAnchor, false);
        model.select(section);
        controller.hide();
    }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Shell::Contributions contributions;
    Shell::PanelSectionAvailability availability{defaults, contributions};
    TimePoint now = TimePoint(seconds(500));
    Shell::MainPanelModel model{availability, [this] { return now; }};
    QRect statusAnchor = QRect(400, 0, 24, 24);
    Qt::MouseButtons buttons = Qt::NoButton;
    QList<bool> shown;
    QWidget elsewhere;
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::MainPanelController controller{model, defaults, ownWindows, makeHooks(), [this] { return now; }};
};

TEST_F(MainPanelControllerTest, ToggleOpensUnderTheAnchorAtHomeAndClosesAgain)
{
    model.select(PanelSection::network);
    controller.toggle(QRect(600, 0, 20, 20));
    ASSERT_TRUE(controller.isVisible());
    EXPECT_EQ(model.detail(), std::nullopt);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const auto origin = Shell::PanelPlacement::origin(QRect(600, 0, 20, 20), QSize(340, 300),
                                                      {{screen->geometry(), screen->availableGeometry()}}, 0);
    EXPECT_EQ(controller.panel()->pos(), *origin);

    controller.toggle(QRect(600, 0, 20, 20));
    EXPECT_FALSE(controller.isVisible());
    EXPECT_EQ(shown, (QList<bool>{true, false}));
}

TEST_F(MainPanelControllerTest, BrieflyReopensTheSectionWithinAMinuteOnly)
{
    leaveAt(PanelSection::battery);
    now += seconds(59);
    controller.toggle(QRect());
    EXPECT_EQ(model.detail(), PanelSection::battery);
    controller.hide();

    now += seconds(61);
    controller.toggle(QRect());
    EXPECT_EQ(model.detail(), std::nullopt);
}

TEST_F(MainPanelControllerTest, HomeRuleAndAHiddenSectionOpenTheHomePage)
{
    store.setObject(Shell::PanelReopenRule::settingsKey, QStringLiteral("always"));
    leaveAt(PanelSection::clipboard);
    now += seconds(3600);
    controller.toggle(QRect());
    EXPECT_EQ(model.detail(), PanelSection::clipboard);
    controller.hide();

    store.setObject(Shell::PanelReopenRule::settingsKey, QStringLiteral("home"));
    controller.toggle(QRect());
    EXPECT_EQ(model.detail(), std::nullopt);
}

TEST_F(MainPanelControllerTest, EscapeStepsBackToHomeThenHides)
{
    controller.show(statusAnchor, false);
    model.select(PanelSection::system);
    pressEscape();
    EXPECT_TRUE(controller.isVisible());
    EXPECT_EQ(model.detail(), std::nullopt);
    pressEscape();
    EXPECT_FALSE(controller.isVisible());
}

TEST_F(MainPanelControllerTest, AClickElsewhereHidesOnlyOnceTheButtonIsUp)
{
    controller.show(statusAnchor, false);
    buttons = Qt::LeftButton;
    loseFocus();
    QEvent again(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(controller.panel(), &again);
    EXPECT_TRUE(controller.isVisible());
    EXPECT_TRUE(controller.waitsForButtonRelease());

    buttons = Qt::NoButton;
    EXPECT_TRUE(QTest::qWaitFor([this] { return !controller.isVisible(); }, 5000));
    EXPECT_FALSE(controller.waitsForButtonRelease());
}

TEST_F(MainPanelControllerTest, ALateFocusNoticeBeforeThePanelHadTheFocusKeepsItOpen)
{
    controller.show(statusAnchor, false);
    QEvent late(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(controller.panel(), &late);
    QCoreApplication::processEvents();
    EXPECT_TRUE(controller.isVisible());
}

TEST_F(MainPanelControllerTest, TheClickOnTheStatusItemThatTookTheFocusClosesRatherThanReopens)
{
    controller.show(statusAnchor, false);
    loseFocus();
    ASSERT_FALSE(controller.isVisible());
    now += milliseconds(200);
    controller.toggle(statusAnchor);
    EXPECT_FALSE(controller.isVisible());

    // A later click opens it.
    controller.show(statusAnchor, false);
    loseFocus();
    now += milliseconds(301);
    controller.toggle(statusAnchor);
    EXPECT_TRUE(controller.isVisible());
}

TEST_F(MainPanelControllerTest, HidingDuringATileDragEndsItWithoutANewOrder)
{
    controller.show(statusAnchor, false);
    const QList<PanelSection> order = model.available();
    model.tiles().begin(order.first(), order, QPointF(10, 10), QPointF(5, 5));
    ASSERT_TRUE(model.tiles().isDragging());
    controller.hide();
    EXPECT_FALSE(model.tiles().isDragging());
    EXPECT_EQ(model.tiles().lastEnded(), now);
}

} // namespace
