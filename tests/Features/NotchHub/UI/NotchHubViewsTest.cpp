#include "Features/NotchHub/NotchHubModel.h"
#include "Features/NotchHub/UI/NotchChip.h"
#include "Features/NotchHub/UI/NotchControlTile.h"
#include "Features/NotchHub/UI/NotchHubBadgeView.h"
#include "Features/NotchHub/UI/NotchHubContent.h"
#include "Features/NotchHub/UI/NotchHubView.h"
#include "Features/NotchHub/UI/NotchTimerBlock.h"
#include "Support/ShownPicture.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

using namespace Features::NotchHub;

namespace {

// Two countdowns and a focus stretch, as the timers would list them.
QList<Shell::RunningTimers::Line> notchViewRows()
{
    return {
        {QStringLiteral("2F0C"), QStringLiteral("timer"), QStringLiteral("Tea"), QStringLiteral("2:34"), false},
        {QStringLiteral("8A31"), QStringLiteral("timer"), QStringLiteral("10 min timer"), QStringLiteral("6:52"), true},
        {QStringLiteral("focus"), QStringLiteral("brain.head.profile"), QStringLiteral("Focus"), QStringLiteral("22:00"), false},
    };
}

Shell::Control notchViewSwitch(const char* id, const char* title, const char* symbol, bool* on,
                              std::optional<QString> requirement = std::nullopt)
{
    Shell::Control control;
    control.id = QString::fromLatin1(id);
    control.title = QString::fromLatin1(title);
    control.symbol = QString::fromLatin1(symbol);
    control.requirement = requirement;
    control.isOn = [on] { return *on; };
    control.setOn = [on](bool value) { *on = value; };
    return control;
}

struct NotchViewRig {
    NotchHubModel model;
    bool keepAwake = true;
    int shelfItems = 2;
    bool inputRuns = true;
    QList<Shell::RunningTimers::Line> rows = notchViewRows();
    QWidget* makeContent()
    {
        using InputFace = std::optional<std::pair<std::optional<QString>, std::optional<QString>>>;
        return new NotchHubContent(model, NotchHubContent::Sources{
            .keepAwakeActive = [this] { return keepAwake; },
            .keepAwakeSeconds = [] { return std::optional<int>(2700); },
            .toggleKeepAwake = [this] { keepAwake = !keepAwake; },
            .shelfCount = [this] { return shelfItems; },
            .input = [this]() -> InputFace {
                if (!inputRuns)
                    return std::nullopt;
                return std::pair(std::optional(QStringLiteral("DE")), std::optional(QStringLiteral("German")));
            },
            .timerRows = [this] { return rows; },
        });
    }
    std::unique_ptr<NotchHubView> view{new NotchHubView(model, [this] { return makeContent(); })};

    QImage shown(QSize size)
    {
        QPalette white = view->palette();
        white.setColor(QPalette::Window, Qt::white);
        view->setPalette(white);
        view->setAutoFillBackground(true);
        view->resize(size);
        view->show();
        QCoreApplication::processEvents();
        return view->grab().toImage();
    }
};

} // namespace

TEST(NotchHubViews, ThePillsCornersFollowThePhase)
{
    EXPECT_EQ(NotchHubView::cornerRadius(NotchHubPhase::idle, 24), 8);
    EXPECT_EQ(NotchHubView::cornerRadius(NotchHubPhase::hover, 36), 10);
    EXPECT_EQ(NotchHubView::cornerRadius(NotchHubPhase::expanded, 24), 22);
    EXPECT_EQ(NotchHubView::cornerRadius(NotchHubPhase::hud, 24), 14);

    NotchViewRig rig;
    rig.model.setBandHeight(24);
    QImage idle = rig.shown({130, 24});
    EXPECT_EQ(idle.pixelColor(65, 12), QColor(Qt::black));
    EXPECT_EQ(idle.pixelColor(65, 0), QColor(Qt::black)) << "no edge along the screen's";
    EXPECT_LT(idle.pixelColor(0, 0).lightness(), 128); // square top
    EXPECT_NE(idle.pixelColor(0, 23), QColor(Qt::black)); // rounded bottom
    // Collapsed, the pill has a light edge at its sides and bottom that shows
    // on a black desktop, where its body does not.
    for (const QPoint edge : {QPoint(0, 12), QPoint(129, 12), QPoint(65, 23)})
        EXPECT_GE(idle.pixelColor(edge).lightness(), 60) << edge.x() << "," << edge.y();
    EXPECT_FALSE(rig.view->phaseContent());
    shownPicture(*rig.view, {130, 24}, QStringLiteral("notch-hub-idle.png"));

    rig.model.setPhase(NotchHubPhase::hover);
    EXPECT_FALSE(rig.view->phaseContent());
    shownPicture(*rig.view, {146, 28}, QStringLiteral("notch-hub-hover.png"));

    // The badge: one 30-high line under the band; none without a badge.
    rig.model.setPhase(NotchHubPhase::hud);
    EXPECT_FALSE(rig.view->phaseContent());
    rig.model.setBadge(NotchHubModel::Badge{QStringLiteral("Volume 40%"), QStringLiteral("speaker.wave.2.fill"), QColor(Qt::white)});
    auto* badge = qobject_cast<NotchHubBadgeView*>(rig.view->phaseContent());
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->height(), 30);
    const QImage hud = rig.shown({280, 54});
    EXPECT_EQ(hud.pixelColor(140, 5), QColor(Qt::black));
    shownPicture(*rig.view, {280, 54}, QStringLiteral("notch-hub-badge.png"));
}

// Assistive technologies see one element named "Notch Hub" whose press is a click.
TEST(NotchHubViews, ThePillsAccessiblePressIsAClick)
{
    NotchViewRig rig;
    int clicks = 0;
    rig.model.onClick = [&clicks] { ++clicks; };
    QAccessibleInterface* pill = QAccessible::queryAccessibleInterface(rig.view.get());
    ASSERT_TRUE(pill);
    EXPECT_EQ(pill->text(QAccessible::Name), QStringLiteral("Notch Hub"));
    QAccessibleActionInterface* actions = pill->actionInterface();
    ASSERT_TRUE(actions);
    EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
}

TEST(NotchHubViews, TheOpenPillShowsChipsTimersSwitchesAndTheDropHint)
{
    NotchViewRig rig;
    bool sensors = true;
    bool automation = false;
    rig.model.setBandHeight(24);
    rig.model.setControls({notchViewSwitch("sensors", "Read hardware sensors", "thermometer.medium", &sensors),
                           notchViewSwitch("automation", "Automation", "wand.and.stars", &automation,
                                           QStringLiteral("Paused after too many runs in a minute"))});
    rig.model.setPhase(NotchHubPhase::expanded);
    auto* content = qobject_cast<NotchHubContent*>(rig.view->phaseContent());
    ASSERT_TRUE(content);
    EXPECT_EQ(content->keepAwakeChip()->face().detail, QStringLiteral("45 min"));
    EXPECT_TRUE(content->keepAwakeChip()->isButton());
    ASSERT_TRUE(content->inputChip());
    EXPECT_EQ(content->inputChip()->face().detail, QStringLiteral("DE"));
    EXPECT_FALSE(content->inputChip()->isButton());
    EXPECT_EQ(content->shelfChip()->face().symbol, QStringLiteral("tray.full"));
    EXPECT_EQ(content->timerBlock()->rows().size(), 3);
    EXPECT_EQ(content->timerBlock()->rows().at(0).title, QStringLiteral("Tea"));
    EXPECT_TRUE(content->timerBlock()->rows().at(1).isPaused);
    ASSERT_EQ(content->tiles().size(), 2);
    EXPECT_TRUE(content->tiles().at(0)->isEnabled());
    // An unmet requirement: can be switched off here, not on.
    EXPECT_FALSE(content->tiles().at(1)->isEnabled());
    EXPECT_TRUE(NotchControlTile::isEnabledFor(content->tiles().at(1)->control(), true));
    EXPECT_FALSE(content->dropHint()->isVisibleTo(content));

    const int height = content->sizeHint().height();
    shownPicture(*rig.view, {380, 24 + height}, QStringLiteral("notch-hub-expanded.png"));

    // A click on a tile sets it and every tile reads its switch again.
    content->tiles().at(0)->click();
    EXPECT_FALSE(sensors);
    EXPECT_FALSE(content->tiles().at(0)->readOn());
    content->keepAwakeChip()->click();
    EXPECT_FALSE(rig.keepAwake);

    rig.model.setDropTargeted(true);
    EXPECT_TRUE(content->dropHint()->isVisibleTo(content));
    const QImage targeted = rig.shown({380, 24 + content->sizeHint().height()});
    EXPECT_EQ(targeted.pixelColor(1, 40), QApplication::palette().color(QPalette::Highlight));
    shownPicture(*rig.view, {380, 24 + content->sizeHint().height()}, QStringLiteral("notch-hub-drop-targeted.png"));
}

TEST(NotchHubViews, WithNothingRunningOnlyTheChipsShow)
{
    NotchViewRig rig;
    rig.inputRuns = false;
    rig.rows.clear();
    rig.shelfItems = 0;
    rig.model.setPhase(NotchHubPhase::expanded);
    auto* content = qobject_cast<NotchHubContent*>(rig.view->phaseContent());
    ASSERT_TRUE(content);
    EXPECT_FALSE(content->inputChip());
    EXPECT_FALSE(content->timerBlock()->isVisibleTo(content));
    EXPECT_TRUE(content->tiles().isEmpty());
    EXPECT_EQ(content->shelfChip()->face().symbol, QStringLiteral("tray"));
    EXPECT_EQ(content->shelfChip()->face().detail, QStringLiteral("0"));
    EXPECT_TRUE(content->shelfChip()->isButton());
    int opened = 0;
    rig.model.onOpenShelf = [&opened] { ++opened; };
    content->shelfChip()->click();
    EXPECT_EQ(opened, 1);
}
