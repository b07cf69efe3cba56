#include "Features/AppUpdates/UI/AppUpdatesView.h"

#include "../LoopbackHttpsServer.h"
#include "Features/AppUpdates/AppUpdateDownloader.h"
#include "Features/AppUpdates/AppUpdateService.h"
#include "Support/Eventually.h"
#include "Support/ShownPicture.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Features::AppUpdates;

namespace {

// Rows are shown by a queued call and the old ones deleted later.
void updatesViewSettle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList updatesViewLabels(QWidget& view)
{
    updatesViewSettle();
    QStringList texts;
    for (QLabel* label : view.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&view) && !label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

QPushButton* updatesViewButton(QWidget& view, const QString& row, const QString& text)
{
    updatesViewSettle();
    for (QPushButton* button : view.findChildren<QPushButton*>()) {
        if (button->text() == text && button->isVisibleTo(&view) && button->parentWidget()->objectName() == row)
            return button;
    }
    return nullptr;
}

UpdatableApp updatesViewApp(const QString& name)
{
    UpdatableApp app;
    app.name = name;
    app.path = "/apps/" + name;
    app.desktopID = name.toLower();
    app.shortVersion = "1.0";
    return app;
}

} // namespace

TEST(AppUpdatesView, BeforeACheckEachSourceAndAllClear)
{
    LoopbackHttpsServer server;
    server.serve("/tool.zsync", {200, "zsync: 0.6.2\nFilename: Tool-2.0-x86_64.AppImage\nURL: Tool-2.0-x86_64.AppImage\nSHA-1: "
                                      + QByteArray(40, 'f') + "\n\n"});
    QList<UpdatableApp> apps;
    UpdatableApp cask = updatesViewApp("Caskade");
    UpdatableApp gimp = updatesViewApp("GIMP");
    gimp.isFromAppStore = true;
    gimp.manager = SoftwareManager::apt;
    gimp.package = "gimp";
    gimp.shortVersion = "2.10.32-1";
    UpdatableApp tool = updatesViewApp("Tool");
    tool.feedURL = QUrl(server.url("/tool.zsync"));
    UpdatableApp own = updatesViewApp("Own");
    AppUpdateDownloader downloader(LoopbackHttpsServer::clientConfiguration());
    AppUpdateService service({[&] { return apps; },
                                 [](const QSet<SoftwareManager>&) {
                                     SystemUpdates updates;
                                     updates.apt = QHash<QString, QString>{{"gimp", "2.10.34-1"}};
                                     return updates;
                                 },
                                 [](const QString&) { return std::optional<QByteArray>(QByteArray(40, 'a')); }},
        downloader);
    service.setCasks([] { return QList<CaskApp>{{"caskade", {"Caskade"}, QString("3.0")}}; });
    QStringList upgraded;
    QStringList opened;
    std::unique_ptr<AppUpdatesView> view(new AppUpdatesView(service,
        {[&](const QString& token) { upgraded << token; }, [&](const QString& address) { opened << address; }}));
    view->resize(560, 460);
    view->show();

    EXPECT_EQ(view->windowTitle(), "Not checked yet");
    EXPECT_EQ(view->checkButton()->button()->text(), "Check");
    EXPECT_TRUE(updatesViewLabels(*view).first().startsWith("Checks the installed apps"));
    shownPicture(*view, {560, 460}, QStringLiteral("app-updates-before.png"));

    apps = {cask, gimp, own, tool};
    view->checkButton()->button()->click();
    EXPECT_TRUE(view->windowTitle().startsWith("Checking "));
    ASSERT_TRUE(eventually([&] { return !service.isChecking(); }, 10000));
    EXPECT_TRUE(view->windowTitle().startsWith("3 updates, checked "));
    EXPECT_EQ(view->checkButton()->button()->text(), "Check Again");
    const QStringList texts = updatesViewLabels(*view);
    const auto at = [&](const QString& text) { return texts.indexOf(text); };
    ASSERT_GE(at("Homebrew"), 0);
    EXPECT_LT(at("Homebrew"), at("Software Centre"));
    EXPECT_LT(at("Software Centre"), at("Developer"));
    EXPECT_GE(at("2.10.32-1 \u2192 2.10.34-1"), 0);
    EXPECT_GE(at("1.0 \u2192 2.0"), 0);
    shownPicture(*view, {560, 460}, QStringLiteral("app-updates-sources.png"));

    QPushButton* upgrade = updatesViewButton(*view, cask.path, "Upgrade");
    ASSERT_TRUE(upgrade);
    upgrade->click();
    EXPECT_EQ(upgraded, QStringList{"caskade"});
    QPushButton* centre = updatesViewButton(*view, gimp.path, "Software Centre");
    ASSERT_TRUE(centre);
    centre->click();
    QPushButton* open = updatesViewButton(*view, tool.path, "Open");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->toolTip(), server.url("/Tool-2.0-x86_64.AppImage"));
    open->click();
    EXPECT_EQ(opened, (QStringList{"appstream://gimp", server.url("/Tool-2.0-x86_64.AppImage")}));
    EXPECT_EQ(updatesViewButton(*view, tool.path, "Notes"), nullptr);

    // The others, collapsed until asked.
    EXPECT_FALSE(texts.contains("Updates itself another way"));
    view->setShowsOthers(true);
    EXPECT_TRUE(updatesViewLabels(*view).contains("Updates itself another way"));

    // All clear: nothing newer anywhere.
    apps = {own};
    view->setShowsOthers(false);
    service.check();
    ASSERT_TRUE(eventually([&] { return !service.isChecking(); }, 10000));
    EXPECT_TRUE(view->windowTitle().startsWith("No updates, checked "));
    EXPECT_TRUE(updatesViewLabels(*view).contains("Everything that could be checked is up to date."));
    shownPicture(*view, {560, 460}, QStringLiteral("app-updates-all-clear.png"));
}
