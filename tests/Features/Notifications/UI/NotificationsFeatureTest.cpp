#include "Features/Notifications/UI/NotificationsFeature.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Features/Notifications/NotificationMirrorService.h"
#include "Features/Notifications/NotificationsSettings.h"
#include "Features/Notifications/UI/NotificationMirrorSettingsSection.h"
#include "Features/Notifications/UI/NotificationRow.h"
#include "Features/Notifications/UI/RecentNotificationsPanelController.h"
#include "Features/Notifications/UI/RecentNotificationsView.h"
#include "Platform/Desktop/Fake/FakeStatusItem.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "Support/AllSettingsPanes.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/ShownPicture.h"
#include "UI/FeatureContext.h"
#include "UI/Settings/SettingsWindowController.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Features::Notifications;

namespace {

Platform::NotifyCall featureCall(const QString& summary, const QString& body = QString(),
                                 const QString& app = QStringLiteral("Mail"))
{
    return {QStringLiteral(":1.3"), app, 0, summary, body, std::nullopt};
}

class NotificationsFeatureTest : public ::testing::Test {
protected:
    void reconcile() { features.context().launcher.reconcile(); }

    std::unique_ptr<NotificationMirrorSettingsSection> makeSection()
    {
        const auto sections = features.contributions().settingsSections(Shell::SettingsPane::alerts);
        EXPECT_EQ(sections.size(), 1);
        return std::unique_ptr<NotificationMirrorSettingsSection>(
            static_cast<NotificationMirrorSettingsSection*>(sections.value(0).make()));
    }

    // Sends calls once the mirror primed and waits for them to be recorded.
    void record(const QList<Platform::NotifyCall>& calls)
    {
        ASSERT_TRUE(eventually([this] { return !mirror.service().isPriming(); }));
        for (const Platform::NotifyCall& call : calls)
            source.send(call);
        ASSERT_TRUE(eventually([&] { return mirror.service().entries().size() >= calls.size(); }));
    }

    Platform::Fake::FakeBackends fakes;
    Platform::Fake::FakeNotificationSource& source = fakes.desktop().notificationSource();
    FeatureTestContext features{fakes};
    NotificationsFeature& mirror = features.install<NotificationsFeature>(fakes);
    Core::SettingsRules& settings = features.defaults().rules();
};

} // namespace

TEST_F(NotificationsFeatureTest, TheLauncherStartsAndStopsTheMirrorWithItsSwitch)
{
    const Shell::Contributions::MenuLine* line =
        features.contributions().menuLine(Shell::StatusMenuAction::openRecentNotifications);
    ASSERT_TRUE(line && line->state);
    Shell::StatusMenuState state;
    reconcile();
    line->state(state);
    EXPECT_FALSE(mirror.service().isRunning());
    EXPECT_FALSE(state.notificationsMirrorEnabled);

    settings.write(NotificationsSettings::mirrorEnabled, true);
    reconcile();
    line->state(state);
    EXPECT_TRUE(mirror.service().isRunning());
    EXPECT_TRUE(state.notificationsMirrorEnabled);
    record({featureCall("Lunch")});

    settings.write(NotificationsSettings::mirrorEnabled, false);
    reconcile();
    EXPECT_FALSE(mirror.service().isRunning());
    EXPECT_TRUE(mirror.service().entries().isEmpty());
    EXPECT_TRUE(features.contributions().hubPlace(QStringLiteral("tool.notifications")));
}

TEST_F(NotificationsFeatureTest, TheSectionShowsItsRowsByTheSwitchAndTheBusAnswer)
{
    {
        auto section = makeSection();
        EXPECT_FALSE(section->mirrorSwitch()->isChecked());
        EXPECT_FALSE(section->showsWarning());
        EXPECT_FALSE(section->showsPanelButton());
        shownPicture(*section, section->sizeHint(), QStringLiteral("notifications-section-off"));
    }

    source.setAllowed(false);
    auto section = makeSection();
    section->mirrorSwitch()->setChecked(true);
    EXPECT_TRUE(settings.read(NotificationsSettings::mirrorEnabled));
    EXPECT_TRUE(mirror.service().isRunning());
    EXPECT_TRUE(section->showsWarning());
    EXPECT_TRUE(section->showsPanelButton());
    shownPicture(*section, section->sizeHint(), QStringLiteral("notifications-section-refused"));

    source.setAllowed(true);
    mirror.service().checkAgain();
    EXPECT_FALSE(section->showsWarning());

    // A change made elsewhere does not move the switch of a section on screen.
    settings.write(NotificationsSettings::mirrorEnabled, false);
    reconcile();
    EXPECT_TRUE(section->mirrorSwitch()->isChecked());
    EXPECT_FALSE(makeSection()->mirrorSwitch()->isChecked());
}

TEST_F(NotificationsFeatureTest, ThePanelSaysWhyItIsEmptyThenListsTheEntriesAsPlainText)
{
    features.contributions().hubPlace(QStringLiteral("tool.notifications"))->open();
    RecentNotificationsPanelController& panel = mirror.panel();
    ASSERT_TRUE(panel.panel() && panel.panel()->isVisible());
    QWidget* window = panel.panel();
    EXPECT_EQ(window->windowTitle(), "Recent Notifications");
    EXPECT_EQ(window->size(), QSize(340, 460));
    // An ordinary window, which others may cover.
    EXPECT_EQ(window->windowType(), Qt::Window);
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    // In the work area and below the tray icon, which lies inside it here.
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    QRect room = work;
    room.setTop(std::max(work.top(), fakes.desktop().statusItem().anchor().bottom() + 1));
    EXPECT_EQ(window->frameGeometry(), RecentNotificationsPanelController::firstPlace(room, window->frameGeometry().size()));
    EXPECT_EQ(window->frameGeometry().right(), work.right() - 16);
    EXPECT_EQ(window->frameGeometry().top(), room.top() + 12);

    RecentNotificationsView& view = *panel.view();
    auto shows = [&view](const QString& header, const char* message, const QStringList& buttons) {
        QCoreApplication::processEvents();
        EXPECT_EQ(view.headerText(), header);
        EXPECT_TRUE(*message ? view.emptyMessage().startsWith(QString::fromUtf8(message)) : view.emptyMessage().isEmpty())
            << view.emptyMessage().toStdString();
        EXPECT_EQ(view.buttonTitles(), buttons);
    };
    shows("Recent Notifications", "Switched off.", {"Settings…"});
    shownPicture(*view.window(), view.window()->sizeHint(), QStringLiteral("notifications-panel-off"));

    source.setAllowed(false);
    settings.write(NotificationsSettings::mirrorEnabled, true);
    reconcile();
    shows("Recent Notifications", "This session's message bus does not let", {"Check Again"});
    shownPicture(*view.window(), view.window()->sizeHint(), QStringLiteral("notifications-panel-refused"));

    source.setAllowed(true);
    mirror.service().checkAgain();
    shows("Recent Notifications", "Nothing yet.", {});
    shownPicture(*view.window(), view.window()->sizeHint(), QStringLiteral("notifications-panel-nothing-yet"));

    // After a check the first call is recorded at once; rows show markup as text.
    source.send(featureCall("<b>Lunch</b>", "At <i>one</i> &amp; two <a href='https://example.org'>link</a>"));
    ASSERT_TRUE(eventually([&] { return mirror.service().entries().size() == 1; }));
    source.send(featureCall("Build finished", "3 warnings", "<b>Builds</b>"));
    ASSERT_TRUE(eventually([&] { return mirror.service().entries().size() == 2; }));
    QCoreApplication::processEvents();
    shows("Recent Notifications, 2", "", {"Clear"});
    EXPECT_EQ(view.rowCount(), 2);
    const MirroredNotification lunch = mirror.service().entries().last();
    EXPECT_EQ(lunch.title, "<b>Lunch</b>"); // a summary is plain text as sent
    EXPECT_EQ(lunch.body, "At one & two link");
    const QList<NotificationRow*> rows = view.findChildren<NotificationRow*>();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.last()->toolTip(), "<qt>Open Mail</qt>");
    EXPECT_EQ(rows.first()->toolTip(), "<qt>Open &lt;b&gt;Builds&lt;/b&gt;</qt>");
    view.copy(lunch);
    EXPECT_EQ(fakes.clipboard().pasteboard().text(), "<b>Lunch</b>\nAt one & two link");
    shownPicture(*view.window(), view.window()->sizeHint(), QStringLiteral("notifications-panel-entries"));

    // Moved by the person, hidden and shown again: where it was left.
    window->move(window->pos() - QPoint(100, 0));
    const QRect moved = window->geometry();
    panel.hide();
    panel.show();
    panel.show();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->geometry(), moved);

    mirror.service().remove(lunch);
    QCoreApplication::processEvents();
    EXPECT_EQ(view.rowCount(), 1);
    mirror.service().clear();
    shows("Recent Notifications", "Nothing yet.", {});
}

// The switched-off list's "Settings…" opens the Notifications pane at the
// switch that turns the list on, scrolled to it below a long view and focused.
TEST_F(NotificationsFeatureTest, SettingsOpensTheNotificationsPaneAtKeepRecentNotifications)
{
    for (Shell::Contributions::SettingsPane pane : Tests::allSettingsPanes()) {
        if (pane.pane != Shell::SettingsPane::alerts)
            continue;
        pane.make = [] {
            auto* tall = new QWidget;
            tall->setMinimumHeight(1500);
            return tall;
        };
        features.contributions().add(pane);
    }
    UI::SettingsWindowController& settingsWindow = features.context().settingsWindow;
    settingsWindow.addPanes(features.contributions());

    features.contributions().hubPlace(QStringLiteral("tool.notifications"))->open();
    RecentNotificationsView& view = *mirror.panel().view();
    QCoreApplication::processEvents();
    QPushButton* open = nullptr;
    for (QPushButton* button : view.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("Settings…"))
            open = button;
    ASSERT_TRUE(open);
    open->click();

    EXPECT_EQ(settingsWindow.currentPane(), QStringLiteral("alerts"));
    QCheckBox* keep = nullptr;
    for (QCheckBox* box : settingsWindow.paneView()->findChildren<QCheckBox*>())
        if (box->text() == QStringLiteral("Keep recent notifications"))
            keep = box;
    ASSERT_TRUE(keep);
    EXPECT_EQ(settingsWindow.window()->focusWidget(), keep);
    const auto* scroll = qobject_cast<QScrollArea*>(settingsWindow.paneView());
    ASSERT_TRUE(scroll);
    const QRect shown(keep->mapTo(scroll->viewport(), QPoint(0, 0)), keep->size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(shown)) << shown.y();
    settingsWindow.window()->close();
}
