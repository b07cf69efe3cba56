#include "Features/Storage/Cleanup/DiskCleanupModel.h"
#include "Features/Storage/Scan/DownloadCandidate.h"
#include "Features/Storage/Scan/LargeOldFile.h"
#include "Features/Storage/Scan/OrphanedFile.h"
#include "Features/Storage/Scan/ProjectArtifact.h"
#include "Features/Storage/Scan/ReclaimableItem.h"
#include "Features/Storage/Scan/StorageService.h"
#include "Features/Storage/Stage/CleanupConfirmation.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Storage/UI/CleanupPageView.h"
#include "Features/Storage/UI/DiskFact.h"
#include "UI/Kit/DiskInspector.h"
#include "Features/Storage/UI/DiskPutBackStrip.h"
#include "Features/Storage/UI/DiskTickBox.h"
#include "UI/Kit/SafetyBadge.h"
#include "Platform/Desktop/Fake/FakeFileManager.h"
#include "Platform/Storage/LinuxTrash.h"
#include "UI/Kit/ElidedLabel.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

#include "Support/FileTree.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

using namespace Features::Storage;
using Safety = Core::ReclaimableSafety;

namespace {

// A home with its own Trash, a stage over it, an idle storage service and a
// model over scan results the test sets.
class CleanupPageHome : public testing::Test {
protected:
    QString home() const { return QFileInfo(m_home.path()).canonicalFilePath(); }

    QString file(const QString& relative)
    {
        m_home.write(relative, "contents");
        return home() + u'/' + relative;
    }

    ReclaimableItem cache(const QString& relative, qint64 bytes)
    {
        const QString path = file(relative);
        return {path, QStringLiteral("Cache"), QStringLiteral("Tool"), path, Safety::regenerates, QStringLiteral("Rebuilt."), bytes, 1};
    }

    ProjectArtifact artifact(const QString& relative, ProjectArtifactKind kind)
    {
        return {file(relative), kind, QStringLiteral("site"), 1000, QDateTime()};
    }

    std::unique_ptr<CleanupPageView> page(int width = 900)
    {
        auto view = std::make_unique<CleanupPageView>(m_service, m_model, m_stage, m_fileManager,
                                                       [this](const CleanupConfirmation& confirmation, QWidget*) {
                                                           m_asked.push_back(confirmation.count);
                                                           return true;
                                                       });
        m_toolbar.reset(view->toolbarItem());
        view->resize(width, 700);
        view->show();
        QCoreApplication::processEvents();
        return view;
    }

    // Replaced sections are hidden until they are deleted.
    static QWidget* shownWidget(const QWidget& page, const QString& name)
    {
        for (QWidget* widget : page.findChildren<QWidget*>(name)) {
            if (widget->isVisibleTo(&page))
                return widget;
        }
        return nullptr;
    }

    template <typename Widget>
    static Widget* part(const QWidget& page, const QString& row, const QString& name)
    {
        QWidget* holder = shownWidget(page, row);
        return holder ? holder->findChild<Widget*>(name) : nullptr;
    }

    static QList<QWidget*> itemRows(const QWidget& page)
    {
        QList<QWidget*> rows;
        for (QWidget* widget : page.findChildren<QWidget*>()) {
            if (widget->objectName().startsWith(QStringLiteral("item:")) && widget->isVisibleTo(&page))
                rows.append(widget);
        }
        return rows;
    }

    // The badge has no meta-object of its own, so it is told apart by its type.
    static int badgesIn(const QWidget* list)
    {
        int count = 0;
        for (QWidget* widget : list->findChildren<QWidget*>())
            count += dynamic_cast<UI::SafetyBadge*>(widget) ? 1 : 0;
        return count;
    }

    static void flush()
    {
        // Replaced sections are deleted later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    FileTree m_home;
    FileTree m_outside;
    QTemporaryDir m_support;
    Platform::Linux::LinuxTrash m_trash{m_home.filePath(QStringLiteral(".local/share/Trash"))};
    CleanupStage m_stage{CleanupRules(home(), {}, {}, {}),
                         {&m_trash, m_support.filePath(QStringLiteral("cleanup-history.json")), nullptr, {}, {}, {}, {}}};
    StorageService m_service{{HomePlaces::under(home()), home() + QStringLiteral("/Downloads"), {},
                              SnapshotStore(m_support.filePath(QStringLiteral("snapshots"))), nullptr, nullptr, nullptr, {}}};
    DiskCategories::Found m_found;
    std::optional<DiskVolumeSpace> m_volume = DiskVolumeSpace{QStringLiteral("Data"), 500'000'000'000, 100'000'000'000};
    DiskCleanupModel m_model{DiskCleanupModel::Source([this] { return std::optional(m_found); }), [this] { return m_volume; }};
    Platform::Fake::FakeFileManager m_fileManager;
    std::unique_ptr<QWidget> m_toolbar;
    std::vector<int> m_asked;
};

} // namespace

TEST_F(CleanupPageHome, ALongListShowsFortyUntilShowAllAndBadgesOnlyAMixedCategory)
{
    for (int index = 0; index < 41; ++index)
        m_found.items.append(cache(QStringLiteral(".cache/c%1").arg(index), 1000 + index));
    m_found.artifacts = {artifact(QStringLiteral("code/site/node_modules"), ProjectArtifactKind::nodeModules),
                         artifact(QStringLiteral("code/site/.venv"), ProjectArtifactKind::pythonVirtualEnvironment)};
    m_model.rebuild();
    auto view = page();
    EXPECT_EQ(view->toolbarItem()->button()->text(), QStringLiteral("Scan Again"));
    EXPECT_TRUE(itemRows(*view).isEmpty());

    part<QToolButton>(*view, QStringLiteral("category:caches"), QStringLiteral("fold"))->click();
    flush();
    EXPECT_EQ(itemRows(*view).size(), 40);
    auto* showAll = part<QPushButton>(*view, QStringLiteral("items:caches"), QStringLiteral("showAll"));
    ASSERT_TRUE(showAll);
    EXPECT_EQ(showAll->text(), QStringLiteral("Show All 41"));
    // One safety level: no badge on the items.
    EXPECT_EQ(badgesIn(shownWidget(*view, QStringLiteral("items:caches"))), 0);
    showAll->click();
    flush();
    EXPECT_EQ(itemRows(*view).size(), 41);
    EXPECT_FALSE(part<QPushButton>(*view, QStringLiteral("items:caches"), QStringLiteral("showAll")));

    part<QToolButton>(*view, QStringLiteral("category:projectBuildOutput"), QStringLiteral("fold"))->click();
    flush();
    EXPECT_EQ(badgesIn(shownWidget(*view, QStringLiteral("items:projectBuildOutput"))), 2);
}

TEST_F(CleanupPageHome, TickingOneItemMakesTheCategoryPartlyTickedUntilAllAre)
{
    m_found.largeOldFiles = {{file(QStringLiteral("Videos/a.mov")), 3000, {}}, {file(QStringLiteral("Videos/b.mov")), 1000, {}}};
    m_model.rebuild();
    auto view = page();
    auto categoryTick = [&] { return part<Features::Storage::DiskTickBox>(*view, QStringLiteral("category:largeFiles"), QStringLiteral("tick")); };
    auto subline = [&] { return part<QLabel>(*view, QStringLiteral("category:largeFiles"), QStringLiteral("subline"))->text(); };
    EXPECT_EQ(categoryTick()->state(), Core::TickState::off);
    EXPECT_EQ(subline(), QStringLiteral("2 items"));
    EXPECT_FALSE(view->moveButton()->isEnabled());
    EXPECT_EQ(view->moveButton()->text(), QStringLiteral("Move to Trash"));

    part<QToolButton>(*view, QStringLiteral("category:largeFiles"), QStringLiteral("fold"))->click();
    flush();
    part<Features::Storage::DiskTickBox>(*view, QStringLiteral("item:") + home() + QStringLiteral("/Videos/b.mov"), QStringLiteral("tick"))->click();
    flush();
    EXPECT_EQ(categoryTick()->state(), Core::TickState::partial);
    EXPECT_EQ(subline(), QStringLiteral("1.0 KB ticked"));
    part<Features::Storage::DiskTickBox>(*view, QStringLiteral("item:") + home() + QStringLiteral("/Videos/a.mov"), QStringLiteral("tick"))->click();
    flush();
    EXPECT_EQ(categoryTick()->state(), Core::TickState::on);
    EXPECT_EQ(subline(), QStringLiteral("2 items"));
    EXPECT_TRUE(view->moveButton()->isEnabled());

    categoryTick()->click();
    flush();
    EXPECT_EQ(categoryTick()->state(), Core::TickState::off);
}

TEST_F(CleanupPageHome, AnItemIsShownInTheFileManager)
{
    m_found.largeOldFiles = {{file(QStringLiteral("Videos/a.mov")), 3000, {}}};
    m_model.rebuild();
    auto view = page();
    part<QToolButton>(*view, QStringLiteral("category:largeFiles"), QStringLiteral("fold"))->click();
    flush();
    QToolButton* show = nullptr;
    for (QToolButton* button : view->findChildren<QToolButton*>()) {
        if (button->accessibleName().startsWith(QStringLiteral("Show a.mov")))
            show = button;
    }
    ASSERT_TRUE(show);
    show->click();
    EXPECT_EQ(m_fileManager.revealed, QStringList{home() + QStringLiteral("/Videos/a.mov")});
}

TEST_F(CleanupPageHome, MovesWhatOtherPagesStagedWithWhatIsTickedCountingEachOnce)
{
    m_found.largeOldFiles = {{file(QStringLiteral("Videos/a.mov")), 3000, {}}, {file(QStringLiteral("Videos/b.mov")), 2000, {}},
                             {file(QStringLiteral("Videos/c.mov")), 1000, {}}};
    m_model.rebuild();
    m_model.setKindTicked(DiskCategoryKind::largeFiles, true);
    ASSERT_TRUE(m_stage.stage({file(QStringLiteral("Projects/old.iso")), QStringLiteral("Space"), 500, Safety::redownloads, {}, {}}));
    ASSERT_TRUE(m_stage.stage({home() + QStringLiteral("/Videos/a.mov"), QStringLiteral("Find"), 3000, Safety::losesState, {}, {}}));
    auto view = page();
    ASSERT_TRUE(view->sidePanel());
    EXPECT_EQ(view->sidePanel()->findChild<Features::Storage::DiskFact*>(QStringLiteral("itemsFact"))->value(), QStringLiteral("4"));
    EXPECT_EQ(view->willMove().size(), 4);
    auto* folder = part<UI::ElidedLabel>(*view, QStringLiteral("staged:") + home() + QStringLiteral("/Projects/old.iso"),
                                         QStringLiteral("folder"));
    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->text().endsWith(QStringLiteral("/Projects"))) << qPrintable(folder->text());

    // "Clear List" empties the stage; the ticks stay.
    view->clearButton()->click();
    flush();
    EXPECT_EQ(view->willMove().size(), 3);
    EXPECT_EQ(view->moveButton()->text(), QStringLiteral("Move 6.0 KB to Trash"));

    ASSERT_TRUE(m_stage.stage({home() + QStringLiteral("/Projects/old.iso"), QStringLiteral("Space"), 500, Safety::redownloads, {}, {}}));
    view->moveButton()->click();
    EXPECT_EQ(m_asked, std::vector<int>{4});
    for (const char* moved : {"/Projects/old.iso", "/Videos/a.mov", "/Videos/b.mov", "/Videos/c.mov"})
        EXPECT_FALSE(QFileInfo::exists(home() + QString::fromLatin1(moved))) << moved;
    EXPECT_TRUE(m_stage.items().isEmpty());
    EXPECT_TRUE(m_stage.failures().isEmpty());
}

TEST_F(CleanupPageHome, ATickedItemTheStageRefusesIsNamedAmongTheFailures)
{
    m_outside.write(QStringLiteral("elsewhere.bin"), "outside");
    m_found.largeOldFiles = {{file(QStringLiteral("Videos/a.mov")), 3000, {}},
                             {m_outside.filePath(QStringLiteral("elsewhere.bin")), 2000, {}}};
    m_model.rebuild();
    m_model.setKindTicked(DiskCategoryKind::largeFiles, true);
    auto view = page();
    EXPECT_EQ(view->willMove().size(), 2);
    view->confirmMove();
    EXPECT_EQ(m_asked, std::vector<int>{2});
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("/Videos/a.mov")));
    EXPECT_TRUE(QFileInfo::exists(m_outside.filePath(QStringLiteral("elsewhere.bin"))));
    EXPECT_EQ(m_stage.failures(), QStringList{QStringLiteral("elsewhere.bin")});
    auto* strip = view->findChild<DiskPutBackStrip*>();
    ASSERT_TRUE(strip);
    EXPECT_FALSE(strip->failureLine()->isHidden());
    EXPECT_TRUE(strip->failureLine()->text().endsWith(QStringLiteral("Could not move elsewhere.bin")));
}

TEST_F(CleanupPageHome, ANarrowPageDropsTheSidePanelAndAnUnknownVolumeSaysSo)
{
    m_volume.reset();
    m_model.rebuild();
    auto wide = page(900);
    ASSERT_TRUE(wide->sidePanel());
    EXPECT_TRUE(wide->sidePanel()->findChild<QLabel*>(QStringLiteral("noVolume")));
    // Nothing found yet: the empty state offers the scan.
    EXPECT_EQ(wide->toolbarItem()->button()->text(), QStringLiteral("Scan"));
    auto narrow = page(600);
    EXPECT_FALSE(narrow->sidePanel());
}

TEST_F(CleanupPageHome, CleanupWithCategoriesRendersOffscreenForScreenshots)
{
    m_found.items = {cache(QStringLiteral(".cache/mozilla"), 1'400'000'000), cache(QStringLiteral(".cache/thumbnails"), 320'000'000),
                     cache(QStringLiteral("Library/Logs"), 45'000'000)};
    m_found.artifacts = {artifact(QStringLiteral("code/site/node_modules"), ProjectArtifactKind::nodeModules),
                         artifact(QStringLiteral("code/tool/.venv"), ProjectArtifactKind::pythonVirtualEnvironment)};
    m_found.artifacts[0].bytes = 880'000'000;
    m_found.artifacts[1].bytes = 210'000'000;
    m_found.downloads = {{file(QStringLiteral("Downloads/installer.iso")), 2'600'000'000, QDateTime::currentDateTime().addDays(-90),
                          DownloadCandidate::Kind::installer}};
    m_found.largeOldFiles = {{file(QStringLiteral("Videos/holiday.mov")), 4'100'000'000, QDateTime::currentDateTime().addDays(-400)}};
    m_model.rebuild();
    ASSERT_TRUE(m_stage.stage({file(QStringLiteral("Projects/old-build.zip")), QStringLiteral("Space"), 750'000'000,
                               Safety::redownloads, {}, {}}));
    auto view = page(1100);
    part<QToolButton>(*view, QStringLiteral("category:projectBuildOutput"), QStringLiteral("fold"))->click();
    QCoreApplication::processEvents();
    shownPicture(*view, {1100, 1250}, QStringLiteral("cleanup-page.png"));
}

TEST_F(CleanupPageHome, WhileAScanRunsTheToolbarLoadsAndTheFooterOffersToStopIt)
{
    file(QStringLiteral(".cache/app/blob"));
    auto view = page();
    EXPECT_TRUE(view->stopButton()->isHidden());
    m_service.scanAll();
    ASSERT_TRUE(m_service.isScanningAll());
    EXPECT_TRUE(view->toolbarItem()->isLoading());
    EXPECT_FALSE(view->stopButton()->isHidden());
    view->stopButton()->click();
    EXPECT_FALSE(m_service.isScanningAll());
    EXPECT_FALSE(view->toolbarItem()->isLoading());
    EXPECT_TRUE(view->stopButton()->isHidden());
    m_service.waitForBackgroundWork();
}
