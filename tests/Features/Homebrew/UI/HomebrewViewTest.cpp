#include "Features/Homebrew/UI/HomebrewView.h"

#include "../StandInBrew.h"
#include "Features/Homebrew/HomebrewBridge.h"
#include "Features/Homebrew/HomebrewService.h"
#include "Features/Homebrew/UI/HomebrewFeature.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/MainWindow/MainPage.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/ShownPicture.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Features::Homebrew;

namespace {

// Rows are shown by a queued call and the old ones deleted later.
void homebrewSettle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList homebrewButtonsOf(QWidget& view, const QString& text)
{
    homebrewSettle();
    QStringList rows;
    for (QPushButton* button : view.findChildren<QPushButton*>()) {
        // Rows of an earlier drawing are hidden until they are deleted.
        if (button->text() == text && button->isVisibleTo(&view) && !button->parentWidget()->objectName().isEmpty())
            rows << button->parentWidget()->objectName();
    }
    rows.sort();
    return rows;
}

bool homebrewShows(QWidget& view, const QString& text)
{
    homebrewSettle();
    for (QLabel* label : view.findChildren<QLabel*>()) {
        if (label->text() == text && label->isVisibleTo(&view))
            return true;
    }
    return false;
}

const QByteArray listingBrew = R"(case "$1" in
info) printf '%s' '{"formulae":[{"name":"awk","desc":"pattern scanning","installed":[{"version":"1"}],"pinned":true},
 {"name":"curl","desc":"get a file","installed":[{"version":"8.5"}]},{"name":"wget","installed":[{"version":"1.21"}]}],"casks":[]}' ;;
outdated) printf '%s' '{"formulae":[{"name":"awk","current_version":"2"},{"name":"wget","current_version":"1.22"}]}' ;;
upgrade) echo "==> Upgrading wget"; echo "==> Pouring wget--1.22.bottle.tar.gz"; sleep 5 ;;
esac
)";

} // namespace

TEST(HomebrewView, WithoutBrewOnlyThePlaceItLookedShows)
{
    FeatureTestContext features;
    features.install<HomebrewFeature>(features.fakes());
    const Shell::Contributions::Page* page = features.contributions().page(Shell::MainDestination::homebrew);
    ASSERT_TRUE(page && page->make && page->start);
    EXPECT_TRUE(page->startsAgainWhenShown);

    StandInBrew brew;
    HomebrewBridge missing({brew.folder.filePath("absent")});
    HomebrewService service(missing);
    std::unique_ptr<HomebrewView> view(new HomebrewView(service, {}));
    const QList<QWidget*> items = view->toolbarItems();
    view->resize(640, 420);
    view->show();
    EXPECT_TRUE(homebrewShows(*view, "Tessary looked in /home/linuxbrew/.linuxbrew and ~/.linuxbrew."));
    EXPECT_FALSE(homebrewShows(*view, "Reading what Homebrew has installed"));
    for (QWidget* item : items)
        EXPECT_FALSE(item->isVisibleTo(view.get()));
    EXPECT_EQ(view->windowTitle(), QString());
    shownPicture(*view, {640, 420}, QStringLiteral("homebrew-not-installed.png"));
}

TEST(HomebrewView, ListsFiltersAndRunsWithTheOutputBelow)
{
    StandInBrew brew;
    brew.write(listingBrew);
    HomebrewBridge bridge({brew.path});
    HomebrewService service(bridge);
    std::vector<QString> opened;
    std::unique_ptr<HomebrewView> view(new HomebrewView(service, [&](const QString& address) { opened.push_back(address); }));
    const QList<QWidget*> items = view->toolbarItems();
    view->resize(700, 480);
    view->show();
    service.reload();
    EXPECT_EQ(view->windowTitle(), "Loading");
    EXPECT_TRUE(homebrewShows(*view, "Reading what Homebrew has installed"));
    ASSERT_TRUE(eventually([&] { return !service.isLoading(); }, 5000));
    EXPECT_EQ(view->windowTitle(), "3 installed, 2 outdated");

    // A pinned outdated package: orange arrow, no Upgrade, still counted.
    EXPECT_EQ(homebrewButtonsOf(*view, "Upgrade"), (QStringList{"formula:wget"}));
    EXPECT_EQ(homebrewButtonsOf(*view, "Remove"), (QStringList{"formula:awk", "formula:curl", "formula:wget"}));
    view->setShowOutdatedOnly(true);
    EXPECT_EQ(homebrewButtonsOf(*view, "Remove"), (QStringList{"formula:awk", "formula:wget"}));
    view->setSearch("scan");
    EXPECT_EQ(homebrewButtonsOf(*view, "Remove"), (QStringList{"formula:awk"}));
    view->setSearch("");
    shownPicture(*view, {700, 480}, QStringLiteral("homebrew-outdated-pinned.png"));

    // Refreshing with a list keeps the list: no placeholder, a count as subtitle.
    service.reload();
    EXPECT_FALSE(homebrewShows(*view, "Reading what Homebrew has installed"));
    EXPECT_EQ(view->windowTitle(), "3 installed, 2 outdated");
    service.waitForRead();

    // Removing asks first; cancelling runs nothing.
    view->confirmUninstall(service.packages().first(), false);
    EXPECT_FALSE(service.running());
    EXPECT_EQ(view->confirmingUninstall(), std::nullopt);

    view->setShowOutdatedOnly(false);
    service.perform(HomebrewAction::upgrade("wget"));
    ASSERT_TRUE(eventually([&] { return service.transcript().contains("Pouring"); }, 5000));
    auto* transcript = view->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(transcript);
    EXPECT_EQ(transcript->toPlainText(), service.transcript());
    EXPECT_TRUE(homebrewShows(*view, "Upgrading wget"));
    homebrewSettle();
    for (QPushButton* button : view->findChildren<QPushButton*>()) {
        if ((button->text() == "Upgrade" || button->text() == "Remove") && button->isVisibleTo(view.get())) {
            EXPECT_FALSE(button->isEnabled());
        }
    }
    auto* upgradeAll = qobject_cast<QToolButton*>(items.last());
    ASSERT_TRUE(upgradeAll);
    EXPECT_FALSE(upgradeAll->isEnabled());
    shownPicture(*view, {700, 480}, QStringLiteral("homebrew-running.png"));

    service.stop();
    ASSERT_TRUE(eventually([&] { return !service.running(); }, 5000));
    EXPECT_TRUE(homebrewShows(*view, "Output"));
    EXPECT_TRUE(transcript->toPlainText().endsWith("Stopped.\n"));
    service.waitForRead();
    EXPECT_TRUE(upgradeAll->isEnabled());
}
