#include "UI/Overlays/LargeTypeAccessible.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "UI/Overlays/LargeTypeController.h"
#include "UI/Overlays/LargeTypeLayout.h"
#include "UI/Overlays/LargeTypeView.h"
#include "Support/ShownPicture.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QShortcut>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QRect largeTypeScreen(0, 0, 1280, 800);

UI::LargeTypeController::ScreenFrame oneScreen()
{
    return [] { return std::optional<QRect>(largeTypeScreen); };
}

// A window of the application's own that would take the keys.
struct OtherWindow {
    QLineEdit field;
    int shortcutRuns = 0;
    OtherWindow()
    {
        auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), &field);
        QObject::connect(shortcut, &QShortcut::activated, [this] { ++shortcutRuns; });
        field.show();
    }
};

} // namespace

TEST(LargeTypeController, CoversTheScreenWithTheShownText)
{
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::LargeTypeController controller(ownWindows, nullptr, oneScreen());
    controller.show(QStringLiteral("  Gate 42\n"));
    ASSERT_NE(controller.panel(), nullptr);
    EXPECT_EQ(controller.panel()->text(), QStringLiteral("Gate 42"));
    EXPECT_EQ(controller.panel()->geometry(), largeTypeScreen);
    EXPECT_TRUE(controller.panel()->isVisible());
    EXPECT_EQ(controller.panel()->accessibleName(), QStringLiteral("Gate 42"));
    EXPECT_EQ(controller.panel()->accessibleDescription(), QStringLiteral("Large Type. Press any key or click to close"));

    // Blank text and a missing screen leave what is shown alone.
    QPointer<UI::LargeTypeView> shown = controller.panel();
    controller.show(QStringLiteral(" \n"));
    EXPECT_EQ(controller.panel(), shown.data());
    UI::LargeTypeController noScreen(ownWindows, nullptr, [] { return std::optional<QRect>(); });
    noScreen.show(QStringLiteral("Gate 42"));
    EXPECT_EQ(noScreen.panel(), nullptr);

    // A new text replaces the old one without leaving a window behind.
    controller.show(QStringLiteral("Gate 43"));
    EXPECT_EQ(controller.panel()->text(), QStringLiteral("Gate 43"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull());
}

TEST(LargeTypeController, AnyKeyClosesItAndReachesNothingElse)
{
    Platform::Fake::FakeOwnWindows ownWindows;
    OtherWindow other;
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_A}) {
        UI::LargeTypeController controller(ownWindows, nullptr, oneScreen());
        controller.show(QStringLiteral("Gate 42"));
        controller.show(QStringLiteral("Gate 43")); // one key monitor, not two
        QTest::keyClick(&other.field, key);
        EXPECT_EQ(controller.panel(), nullptr) << key;
        EXPECT_EQ(other.field.text(), QString()) << key;
    }
    other.field.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other.field, 1000));
    QTest::keyClick(&other.field, Qt::Key_W, Qt::ControlModifier);
    ASSERT_EQ(other.shortcutRuns, 1);
    UI::LargeTypeController controller(ownWindows, nullptr, oneScreen());
    controller.show(QStringLiteral("Gate 42"));
    QTest::keyClick(&other.field, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(other.shortcutRuns, 1);
    EXPECT_EQ(controller.panel(), nullptr);

    // Closed, the keys reach the application again.
    QTest::keyClick(&other.field, Qt::Key_B);
    EXPECT_EQ(other.field.text(), QStringLiteral("b"));
}

TEST(LargeTypeController, AClickOrLosingFocusClosesIt)
{
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::LargeTypeController controller(ownWindows, nullptr, oneScreen());
    controller.show(QStringLiteral("Gate 42"));
    QTest::mouseClick(controller.panel(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(controller.panel(), nullptr);

    controller.show(QStringLiteral("Gate 42"));
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(controller.panel(), &deactivate);
    EXPECT_EQ(controller.panel(), nullptr);
    controller.close();
}

TEST(LargeTypeController, AssistiveTechnologiesSeeOneButtonThatPressOrEscapeCloses)
{
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::LargeTypeController controller(ownWindows, nullptr, oneScreen());
    for (const QString& action : {QAccessibleActionInterface::pressAction(), UI::LargeTypeAccessible::escapeAction}) {
        controller.show(QStringLiteral("Gate 42"));
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(controller.panel());
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->role(), QAccessible::Button);
        EXPECT_EQ(element->text(QAccessible::Name), QStringLiteral("Gate 42"));
        EXPECT_EQ(element->text(QAccessible::Description), UI::LargeTypeView::hint);
        ASSERT_NE(element->actionInterface(), nullptr);
        EXPECT_TRUE(element->actionInterface()->actionNames().contains(action));
        element->actionInterface()->doAction(action);
        EXPECT_EQ(controller.panel(), nullptr) << action.toStdString();
    }
}

TEST(LargeTypeView, AShortWordIsDrawnAtTheLargestSizeAndAParagraphShrinksToFit)
{
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::LargeTypeView word(ownWindows, QStringLiteral("Gate 42"), {}, nullptr);
    word.resize(largeTypeScreen.size());
    EXPECT_EQ(word.pixelSize(), UI::LargeTypeLayout::largestPixelSize);

    const QString paragraph = QStringLiteral(
        "The quick brown fox jumps over the lazy dog while the band plays on. ").repeated(6).left(400);
    UI::LargeTypeView text(ownWindows, paragraph, {}, nullptr);
    text.resize(largeTypeScreen.size());
    EXPECT_LT(text.pixelSize(), UI::LargeTypeLayout::largestPixelSize / 2);
    EXPECT_GE(text.pixelSize(), UI::LargeTypeLayout::largestPixelSize * UI::LargeTypeLayout::smallestScale);
    const QRectF area(QPointF(108, 108), UI::LargeTypeLayout::textArea(largeTypeScreen.size()));
    EXPECT_TRUE(area.contains(text.textRect())) << text.textRect().width() << "x" << text.textRect().height();
    EXPECT_TRUE(QRectF(text.rect()).adjusted(60, 60, -60, -60).contains(text.plateRect()));
}

TEST(LargeTypeView, RendersForScreenshots)
{
    Platform::Fake::FakeOwnWindows ownWindows;
    const QList<std::pair<QString, QString>> shots{
        {QStringLiteral("large-type-word.png"), QStringLiteral("Gate 42")},
        {QStringLiteral("large-type-paragraph.png"),
         QStringLiteral("Wi-Fi network “Harbour View Guests”, password: seven-orange-lanterns-drift. "
                        "Ask at the front desk if it stops working, and remember the café closes at ten.")}};
    for (const auto& [name, text] : shots) {
        UI::LargeTypeView view(ownWindows, text, {}, nullptr);
        view.resize(largeTypeScreen.size());
        // A plain desktop behind, so the dimmed backdrop shows.
        QPixmap pixmap(view.size());
        pixmap.fill(QColor(0x6a, 0x8c, 0xaf));
        view.render(&pixmap, QPoint(), QRegion(), QWidget::DrawChildren);
        const QImage image = pixmap.toImage();
        const QColor dimmed = image.pixelColor(5, 5);
        EXPECT_NEAR(dimmed.red(), 0x6a * 45 / 100, 2) << name.toStdString();
        EXPECT_NEAR(dimmed.blue(), 0xaf * 45 / 100, 2) << name.toStdString();
        keepPicture(image, name);
    }
}
