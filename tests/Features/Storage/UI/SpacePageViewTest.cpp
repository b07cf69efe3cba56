#include "Features/Storage/UI/SpacePageView.h"

#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Storage/UI/SpaceInspector.h"
#include "Features/Storage/UI/SpaceLargestList.h"
#include "Features/Storage/UI/SpaceLegend.h"
#include "Features/Storage/UI/SpaceTreemap.h"
#include "UI/Kit/PageEmptyState.h"

#include "Platform/Storage/Fake/FakeVolumeInfo.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <mutex>

using namespace Features::Storage;

namespace {

// A home folder on disk, so the stage's rules and the check for children
// that went have something real to look at; sizes are made up.
class SpacePage : public testing::Test {
protected:
    SpacePage()
    {
        m_tree.write("home/Documents/letter.odt", "x");
        m_tree.write("home/Videos/holiday.mkv", "x");
        m_tree.write("home/.cache/pip/wheel", "x");
        m_tree.write("home/code/app/target/out", "x");
        m_tree.write("home/.ollama/models/blob", "x");
        m_tree.write("home/notes.txt", "x");
        m_tree.write("home/empty/.keep", "x");
        const QDateTime modified = now().addDays(-3);
        m_children = {
            {home(),
                {folder("Videos", 48'000'000'000, FolderKind::other, 212, modified),
                    folder(".ollama", 21'000'000'000, FolderKind::aiModels, 12, modified),
                    folder(".cache", 9'400'000'000, FolderKind::cache, 18'200, modified),
                    folder("code", 6'100'000'000, FolderKind::build, 64'000, modified),
                    folder("Documents", 2'300'000'000, FolderKind::other, 1'480, modified),
                    file("notes.txt", 48'000, modified)}},
            {home() + "/code", {folder("code/app", 6'100'000'000, FolderKind::build, 64'000, modified)}},
            {home() + "/code/app", {folder("code/app/target", 5'900'000'000, FolderKind::build, 63'000, modified)}},
            {home() + "/empty", {}},
        };
    }

    QString home() const { return QFileInfo(m_tree.path()).canonicalFilePath() + QStringLiteral("/home"); }
    static QDateTime now() { return QDateTime(QDate(2026, 12, 16), QTime(15, 0), Qt::UTC); }

    FolderItem folder(const QString& relative, qint64 bytes, FolderKind kind, qint64 files, const QDateTime& modified) const
    {
        return {home() + u'/' + relative, true, bytes, std::nullopt, files, modified, kind};
    }
    FolderItem file(const QString& relative, qint64 bytes, const QDateTime& modified) const
    {
        return {home() + u'/' + relative, false, bytes, bytes + 100, 1, modified, FolderKind::other};
    }

    SpacePageModel::Measure measure()
    {
        return [this](const QString& path, const std::function<bool()>&) {
            std::unique_lock lock(m_mutex);
            m_released.wait(lock, [this] { return !m_holding; });
            return m_children.value(path);
        };
    }
    void hold()
    {
        std::lock_guard lock(m_mutex);
        m_holding = true;
    }
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_holding = false;
        }
        m_released.notify_all();
    }

    SpaceInspector::Environment environment()
    {
        return {home(), [this] { return QList<LargeFileScanner::Root>{{"Home", home()}, {"Stick", m_tree.filePath("stick")}}; },
            [this](const QString& path) { m_revealed.append(path); }, [] { return now(); }};
    }

    void settle() { ASSERT_TRUE(eventually([this] { return !m_model.isScanning(); })); }

    QStringList crumbTitles(const SpacePageView& view) const
    {
        QStringList titles;
        for (QToolButton* crumb : view.crumbs())
            titles.append(crumb->text());
        return titles;
    }

    FileTree m_tree;
    QHash<QString, QList<FolderItem>> m_children;
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_holding = false;
    SpacePageModel m_model{home(), {measure(), nullptr}};
    CleanupStage m_stage{CleanupRules(home(), {home() + "/Documents", home() + "/Videos"}, {}, {})};
    QStringList m_revealed;
};

} // namespace

TEST_F(SpacePage, MeasuringShowsTheFolderBeforeAnyEmptyStateAndTheRefreshIsBusy)
{
    SpacePageView view(m_model, m_stage, environment());
    hold();
    m_model.loadIfNeeded();
    EXPECT_EQ(view.shownContent(), SpacePageView::Content::measuring);
    EXPECT_EQ(view.measuringText(), "Measuring " + QFileInfo(home()).fileName());
    EXPECT_TRUE(view.refreshButton()->isLoading());
    EXPECT_EQ(view.inspector()->facts().size(), 0);
    release();
    settle();
    EXPECT_EQ(view.shownContent(), SpacePageView::Content::map);
    EXPECT_FALSE(view.refreshButton()->isLoading());
}

TEST_F(SpacePage, AnEmptyFolderShowsNothingToShowWithAnInvisibleLegendOfTheSameHeight)
{
    SpacePageView view(m_model, m_stage, environment());
    view.resize(900, 600);
    view.show();
    m_model.load();
    settle();
    const int legendHeight = view.legend()->height();
    EXPECT_EQ(view.legend()->labels(),
              (QStringList{"Caches and package managers", "Build output", "AI models", "Everything else"}));

    m_model.open(folder("empty", 0, FolderKind::other, 0, now()));
    settle();
    EXPECT_EQ(view.shownContent(), SpacePageView::Content::empty);
    ASSERT_NE(view.emptyState()->button(), nullptr);
    EXPECT_EQ(view.emptyState()->button()->text(), QStringLiteral("Measure Again"));
    EXPECT_TRUE(view.legend()->labels().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(view.legend()->height(), legendHeight);

    // Measure Again goes to the disk, whatever the cache holds.
    m_children.insert(home() + "/empty", {file("empty/.keep", 4096, now())});
    view.emptyState()->button()->click();
    settle();
    EXPECT_EQ(m_model.entries().size(), 1);
}

TEST_F(SpacePage, TheBreadcrumbGoesBackUpAndOnlyEarlierCrumbsTakeClicks)
{
    SpacePageView view(m_model, m_stage, environment());
    m_model.load();
    settle();
    EXPECT_EQ(crumbTitles(view), QStringList{"Home"});
    EXPECT_TRUE(view.crumbs().last()->testAttribute(Qt::WA_TransparentForMouseEvents));

    m_model.open(m_model.entries().at(3));
    settle();
    m_model.open(m_model.entries().first());
    settle();
    EXPECT_EQ(crumbTitles(view), (QStringList{"Home", "code", "app"}));
    EXPECT_FALSE(view.crumbs().at(1)->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(view.crumbs().at(2)->testAttribute(Qt::WA_TransparentForMouseEvents));

    view.crumbs().at(1)->click();
    EXPECT_EQ(m_model.path(), (QStringList{home(), home() + "/code"}));
    EXPECT_EQ(m_model.selection(), home() + "/code/app");
}

TEST_F(SpacePage, TheDiskMenuStartsOverOnAnotherDiskButNotOnTheRootShown)
{
    SpacePageView view(m_model, m_stage, environment());
    m_model.load();
    settle();
    m_model.open(m_model.entries().at(3));
    settle();
    emit view.diskMenu()->menu()->aboutToShow();
    const QList<QAction*> actions = view.diskMenu()->menu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions.at(0)->text(), QStringLiteral("Home"));
    EXPECT_EQ(actions.at(1)->text(), QStringLiteral("Stick"));

    actions.at(0)->trigger();
    EXPECT_EQ(m_model.path().size(), 2);
    actions.at(1)->trigger();
    EXPECT_EQ(m_model.path(), QStringList{m_tree.filePath("stick")});
    settle();
    EXPECT_EQ(crumbTitles(view), QStringList{"Stick"});
    EXPECT_EQ(view.shownContent(), SpacePageView::Content::empty);
}

TEST_F(SpacePage, TheModePickerSwitchesBetweenMapAndListAndTheLegendHintFollows)
{
    SpacePageView view(m_model, m_stage, environment());
    m_model.load();
    settle();
    const QList<QToolButton*> modes = view.modeButtons();
    ASSERT_EQ(modes.size(), 2);
    EXPECT_EQ(modes.at(0)->text(), QStringLiteral("Map"));
    EXPECT_EQ(modes.at(1)->text(), QStringLiteral("Largest"));
    EXPECT_TRUE(modes.at(0)->isChecked());
    EXPECT_EQ(view.legend()->hint(), QStringLiteral("Double-click a folder to open it"));

    modes.at(1)->click();
    EXPECT_EQ(m_model.mode(), SpacePageModel::Mode::largest);
    EXPECT_EQ(view.shownContent(), SpacePageView::Content::largest);
    EXPECT_EQ(view.largestList()->list()->count(), 6);
    EXPECT_EQ(view.legend()->hint(), QStringLiteral("Double-click to open"));
}

TEST_F(SpacePage, TheLargestListSelectsOnAClickAndOpensOnlyFoldersOnADoubleClick)
{
    m_model.setMode(SpacePageModel::Mode::largest);
    SpacePageView view(m_model, m_stage, environment());
    view.resize(900, 600);
    view.show();
    m_model.load();
    settle();
    QListWidget* list = view.largestList()->list();
    const auto rowCentre = [list](int row) { return list->visualItemRect(list->item(row)).center(); };

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(5));
    EXPECT_EQ(m_model.selection(), home() + "/notes.txt");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(5));
    EXPECT_EQ(m_model.selection(), home() + "/notes.txt");
    // The list's own double-click recognition is Qt's; what it leads to is ours.
    emit list->itemDoubleClicked(list->item(5));
    EXPECT_EQ(m_model.path().size(), 1);

    emit list->itemDoubleClicked(list->item(3));
    EXPECT_EQ(m_model.path(), (QStringList{home(), home() + "/code"}));
    EXPECT_FALSE(m_model.selection().has_value());
}

TEST(SpaceLargestBars, MeasureAgainstTheLargestChildWithAThreePointFloor)
{
    const QList<FolderItem> entries{{"/a", true, 1000, std::nullopt, 1, std::nullopt, FolderKind::other},
        {"/b", false, 1, 1, 1, std::nullopt, FolderKind::other}};
    const qint64 scale = SpaceLargestList::scale(entries);
    EXPECT_EQ(scale, 1000);
    EXPECT_DOUBLE_EQ(SpaceLargestList::barWidth(1000, scale, 400), 400);
    EXPECT_DOUBLE_EQ(SpaceLargestList::barWidth(1, scale, 400), 3);
    EXPECT_EQ(SpaceLargestList::scale({}), 1);
    EXPECT_EQ(SpaceLargestList::scale({{"/z", true, 0, std::nullopt, 0, std::nullopt, FolderKind::other}}), 1);
}

TEST_F(SpacePage, AChildMovedToTheTrashLeavesTheMapWithoutMeasuringAgain)
{
    SpacePageView view(m_model, m_stage, environment());
    m_model.load();
    settle();
    m_model.setSelection(home() + "/notes.txt");
    EXPECT_TRUE(view.inspector()->showsDetail());

    ASSERT_TRUE(QFile::remove(home() + "/notes.txt"));
    emit m_stage.historyChanged();
    EXPECT_EQ(m_model.entries().size(), 5);
    EXPECT_EQ(m_model.selection(), home() + "/notes.txt");
    EXPECT_FALSE(view.inspector()->showsDetail());
    EXPECT_EQ(view.inspector()->title(), QStringLiteral("Home"));
}

TEST_F(SpacePage, TheInspectorSumsUpTheFolderAndSaysMeasuringMeanwhile)
{
    SpaceInspector inspector(m_model, m_stage, environment());
    hold();
    m_model.load();
    EXPECT_EQ(inspector.title(), QStringLiteral("Home"));
    EXPECT_TRUE(inspector.figure().isEmpty());
    EXPECT_TRUE(inspector.facts().isEmpty());
    release();
    settle();
    EXPECT_EQ(inspector.figure(), QStringLiteral("87 GB"));
    ASSERT_EQ(inspector.facts().size(), 3);
    EXPECT_EQ(inspector.facts().at(0), (SpaceTexts::Fact{"Items here", "6"}));
    EXPECT_EQ(inspector.facts().at(1), (SpaceTexts::Fact{"Files inside", "83905"}));
    EXPECT_EQ(inspector.facts().at(2).first, QStringLiteral("Measured in"));
    EXPECT_EQ(inspector.note(),
              QStringLiteral("Select something on the map to see what it is, or double-click a folder to go in."));

    m_model.open(m_model.entries().at(3));
    settle();
    EXPECT_EQ(inspector.title(), QStringLiteral("code"));
}

TEST_F(SpacePage, TheInspectorStagesAChildWithItsKindAndTakesItOffAgain)
{
    SpaceInspector inspector(m_model, m_stage, environment());
    m_model.load();
    settle();
    m_model.setSelection(home() + "/.cache");
    ASSERT_TRUE(inspector.showsDetail());
    EXPECT_EQ(inspector.title(), QStringLiteral(".cache"));
    EXPECT_EQ(inspector.figure(), QStringLiteral("9.4 GB"));
    EXPECT_EQ(inspector.facts().last(), (SpaceTexts::Fact{"Looks like", "Caches and package managers"}));
    EXPECT_EQ(inspector.facts().at(2), (SpaceTexts::Fact{"Share of Disk", "-"}));
    EXPECT_FALSE(inspector.shownShare().has_value());
    EXPECT_EQ(inspector.note(), QStringLiteral("Nothing is removed until you review the cleanup, and then it goes to the Trash."));

    ASSERT_TRUE(inspector.stageButton()->isEnabled());
    EXPECT_EQ(inspector.stageButton()->text(), QStringLiteral("Add to Cleanup"));
    inspector.stageButton()->click();
    ASSERT_EQ(m_stage.items().size(), 1);
    EXPECT_EQ(m_stage.items().first().source, QStringLiteral("Space map"));
    EXPECT_EQ(m_stage.items().first().bytes, 9'400'000'000);
    EXPECT_EQ(m_stage.items().first().category, QStringLiteral("Caches"));
    EXPECT_EQ(inspector.stageButton()->text(), QStringLiteral("Remove from Cleanup"));
    EXPECT_TRUE(inspector.note().isEmpty());

    inspector.stageButton()->click();
    EXPECT_TRUE(m_stage.items().isEmpty());
    EXPECT_EQ(inspector.stageButton()->text(), QStringLiteral("Add to Cleanup"));

    inspector.revealButton()->click();
    EXPECT_EQ(m_revealed, QStringList{home() + "/.cache"});
    inspector.openButton()->click();
    EXPECT_EQ(m_model.path().last(), home() + "/.cache");
}

TEST_F(SpacePage, TheInspectorRefusesStandardFoldersAndShowsAFileWithoutOpen)
{
    SpaceInspector inspector(m_model, m_stage, environment());
    m_model.load();
    settle();
    m_model.setSelection(home() + "/Documents");
    EXPECT_FALSE(inspector.stageButton()->isEnabled());
    EXPECT_EQ(inspector.note(), QStringLiteral("Documents is one of your computer's standard folders. What is inside it can "
                                               "be cleaned up, never the folder itself."));
    EXPECT_NE(inspector.openButton(), nullptr);

    m_model.setSelection(home() + "/notes.txt");
    EXPECT_TRUE(inspector.stageButton()->isEnabled());
    EXPECT_EQ(inspector.openButton(), nullptr);
    EXPECT_EQ(inspector.facts().at(1), (SpaceTexts::Fact{"Kind", "File"}));
    EXPECT_EQ(inspector.facts().at(3), (SpaceTexts::Fact{"Modified", "3d ago"}));
    EXPECT_EQ(inspector.facts().size(), 4);
}

TEST_F(SpacePage, TheInspectorShowsAShareOfAVolumeWithACapacity)
{
    Platform::Fake::FakeVolumeInfo volumes;
    volumes.reading = Platform::Fake::FakeVolumeInfo::Reading{QStringLiteral("Data"), 100'000'000'000, 1};
    SpacePageModel model(home(), {measure(), &volumes});
    SpaceInspector inspector(model, m_stage, environment());
    model.load();
    ASSERT_TRUE(eventually([&] { return !model.isScanning(); }));
    model.setSelection(home() + "/Videos");
    EXPECT_EQ(inspector.facts().at(2), (SpaceTexts::Fact{"Share of Data", "48.0%"}));
    ASSERT_TRUE(inspector.shownShare().has_value());
    EXPECT_DOUBLE_EQ(*inspector.shownShare(), 0.48);
}

// Pictures for `make screenshots`; what the page shows is tested above.
TEST_F(SpacePage, RendersTheMapTheLargestListAndTheInspectorForScreenshots)
{
    if (qEnvironmentVariable("TESSARY_SCREENSHOTS").isEmpty())
        GTEST_SKIP() << "Pictures are made by make screenshots.";
    SpacePageView view(m_model, m_stage, environment());
    view.resize(1100, 640);
    view.show();
    m_model.load();
    settle();
    m_model.setSelection(home() + "/.cache");
    shownPicture(view, QSize(), QStringLiteral("space-map.png"));

    m_model.setMode(SpacePageModel::Mode::largest);
    m_model.setSelection(home() + "/Documents");
    shownPicture(view, QSize(), QStringLiteral("space-largest.png"));

    m_model.setSelection(std::nullopt);
    shownPicture(*view.inspector(), QSize(), QStringLiteral("space-inspector-summary.png"));
}
