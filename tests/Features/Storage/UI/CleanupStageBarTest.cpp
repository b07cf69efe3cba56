#include "Features/Storage/Stage/CleanupConfirmation.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Storage/UI/CleanupReviewSheet.h"
#include "Features/Storage/UI/CleanupStageBar.h"
#include "Platform/Storage/LinuxTrash.h"

#include "Support/FileTree.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Features::Storage;

namespace {

// A stage over a temporary home with its own Trash.
class CleanupStageBarHome : public testing::Test {
protected:
    QString home() const { return QFileInfo(m_home.path()).canonicalFilePath(); }

    CleanupStage::Environment environment()
    {
        return {&m_trash, m_support.filePath(QStringLiteral("cleanup-history.json")), nullptr, {}, {}, {}, {}};
    }

    StagedItem staged(const QString& relative, std::optional<qint64> bytes, ReclaimableItem::Safety safety,
                      const QString& explanation = {})
    {
        m_home.write(relative, "contents");
        return {home() + u'/' + relative, QStringLiteral("Found in Find"), bytes, safety, explanation, {}};
    }

    FileTree m_home;
    FileTree m_outside;
    QTemporaryDir m_support;
    Platform::Linux::LinuxTrash m_trash{m_home.filePath(QStringLiteral(".local/share/Trash"))};
    CleanupStage m_stage{CleanupRules(home(), {}, {}, {}), environment()};
};

} // namespace

TEST_F(CleanupStageBarHome, ShowsWhatIsStagedAndMovesItAfterTheConfirmation)
{
    QWidget page;
    page.resize(640, 60);
    int asked = 0;
    auto* bar = new CleanupStageBar(m_stage, [&asked](const CleanupConfirmation& confirmation, QWidget*) {
        ++asked;
        EXPECT_EQ(confirmation.count, 2);
        return true;
    }, &page);
    EXPECT_TRUE(bar->isHidden());

    ASSERT_TRUE(m_stage.stage(staged(QStringLiteral("Projects/old.iso"), 0, ReclaimableItem::Safety::redownloads)));
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->summary()->text(), QStringLiteral("1 item in Cleanup"));
    ASSERT_TRUE(m_stage.stage(staged(QStringLiteral("Projects/notes.txt"), std::nullopt, ReclaimableItem::Safety::losesState,
                                     QStringLiteral("Nothing rebuilds this file."))));
    EXPECT_TRUE(bar->failures()->isHidden());
    EXPECT_TRUE(bar->reviewButton()->isEnabled());
    shownPicture(*bar, bar->sizeHint(), QStringLiteral("cleanup-stage-bar.png"));

    bar->review();
    ASSERT_TRUE(bar->sheet());
    EXPECT_EQ(bar->sheet()->rowCount(), 2);
    bar->sheet()->confirmMove();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(m_stage.items().isEmpty());
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(CleanupStageBarHome, TheSheetStaysOpenWithWhatCouldNotBeMovedForScreenshots)
{
    QWidget page;
    auto* bar = new CleanupStageBar(m_stage, [](const CleanupConfirmation&, QWidget*) { return true; }, &page);
    m_outside.link(QStringLiteral("shortcut"), home() + QStringLiteral("/Projects/report.pdf"));
    ASSERT_TRUE(m_stage.stage(staged(QStringLiteral("Projects/report.pdf"), 4'200'000, ReclaimableItem::Safety::losesState)));
    const StagedItem link{m_outside.filePath(QStringLiteral("shortcut")), QStringLiteral("Found in Find"), 1200,
        ReclaimableItem::Safety::regenerates, QStringLiteral("A link to a file in your home folder."), {}};
    ASSERT_TRUE(m_stage.stage(link));
    ASSERT_TRUE(m_stage.stage(staged(QStringLiteral("Projects/build.log"), 800, ReclaimableItem::Safety::regenerates)));

    bar->review();
    CleanupReviewSheet* sheet = bar->sheet();
    ASSERT_TRUE(sheet);
    QPushButton* move = nullptr;
    std::unique_ptr<QMessageBox> alert(CleanupStageBar::confirmationAlert(CleanupConfirmation(m_stage.items()), sheet, &move));
    EXPECT_EQ(alert->text(), CleanupConfirmation(m_stage.items()).title());
    EXPECT_EQ(alert->informativeText(), CleanupConfirmation(m_stage.items()).message());
    shownPicture(*alert, alert->sizeHint(), QStringLiteral("cleanup-review-alert.png"));

    sheet->confirmMove();
    ASSERT_EQ(bar->sheet(), sheet);
    EXPECT_EQ(sheet->rowCount(), 1);
    EXPECT_FALSE(sheet->failureLine()->isHidden());
    EXPECT_EQ(sheet->failureLine()->text(), QStringLiteral("Could not move: shortcut"));
    shownPicture(*sheet, sheet->sizeHint(), QStringLiteral("cleanup-review-sheet.png"));
}

TEST_F(CleanupStageBarHome, FailuresAloneShowTheBarWithReviewOffUntilCleared)
{
    // A put back refused for two places outside home leaves failures only.
    const QString files = m_home.filePath(QStringLiteral(".local/share/Trash/files"));
    m_home.write(QStringLiteral(".local/share/Trash/files/a"), "a");
    m_home.write(QStringLiteral(".local/share/Trash/files/b"), "b");
    CleanupHistory history;
    history.record({{m_outside.filePath(QStringLiteral("a")), files + QStringLiteral("/a"), 1},
                       {m_outside.filePath(QStringLiteral("b")), files + QStringLiteral("/b"), 1}},
                   std::nullopt, QDateTime::currentDateTimeUtc());
    QFile file(m_support.filePath(QStringLiteral("cleanup-history.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(history.encode());
    file.close();
    CleanupStage stage(CleanupRules(home(), {}, {}, {}), environment());
    QWidget page;
    auto* bar = new CleanupStageBar(stage, {}, &page);
    stage.putBack();

    ASSERT_EQ(stage.failures().size(), 2);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->summary()->text(), QStringLiteral("0 items in Cleanup"));
    EXPECT_TRUE(bar->failures()->text().endsWith(QStringLiteral("2 could not be moved")));
    EXPECT_TRUE(bar->clearButton()->isEnabled());
    EXPECT_FALSE(bar->reviewButton()->isEnabled());
    EXPECT_TRUE(QFileInfo::exists(files + QStringLiteral("/a")));
    shownPicture(*bar, bar->sizeHint(), QStringLiteral("cleanup-stage-bar-failures.png"));
    bar->clearButton()->click();
    EXPECT_TRUE(bar->isHidden());
}
