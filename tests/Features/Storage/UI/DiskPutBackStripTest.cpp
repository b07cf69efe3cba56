#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Storage/UI/DiskPutBackStrip.h"
#include "Platform/Storage/LinuxTrash.h"

#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Features::Storage;

namespace {

class PutBackStripHome : public testing::Test {
protected:
    QString home() const { return QFileInfo(m_home.path()).canonicalFilePath(); }

    CleanupStage::Environment environment()
    {
        return {&m_trash, m_support.filePath(QStringLiteral("cleanup-history.json")), nullptr, {}, {}, {}, [this] { return m_now; }};
    }

    StagedItem staged(const QString& relative, qint64 bytes)
    {
        m_home.write(relative, "contents");
        return {home() + u'/' + relative, QStringLiteral("Found in Find"), bytes, ReclaimableItem::Safety::regenerates, {}, {}};
    }

    QDateTime m_now = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    FileTree m_home;
    QTemporaryDir m_support;
    Platform::Linux::LinuxTrash m_trash{m_home.filePath(QStringLiteral(".local/share/Trash"))};
    CleanupStage m_stage{CleanupRules(home(), {}, {}, {}), environment()};
};

} // namespace

TEST_F(PutBackStripHome, OffersTheLastCleanupWhileAnyOfItCanGoBack)
{
    QWidget page;
    auto* strip = new DiskPutBackStrip(m_stage, [this] { return m_now.addSecs(3 * 60); }, &page);
    page.show();
    EXPECT_TRUE(strip->isHidden());

    ASSERT_TRUE(m_stage.stage(staged(QStringLiteral("Projects/old.iso"), 2'000'000)));
    m_stage.moveAllToTrash();
    ASSERT_FALSE(strip->isHidden());
    EXPECT_TRUE(strip->strip()->isVisible());
    EXPECT_EQ(strip->movedLabel()->text(), QStringLiteral("Moved 2.0 MB to the Trash 3m ago."));
    EXPECT_TRUE(strip->failureLine()->isHidden());
    EXPECT_TRUE(strip->leftBehindNote()->isHidden());

    strip->putBackButton()->click();
    EXPECT_TRUE(QFileInfo::exists(home() + QStringLiteral("/Projects/old.iso")));
    EXPECT_TRUE(strip->isHidden());
}

TEST(DiskPutBackStrip, SaysWhatFailedAndWhatStayedBehind)
{
    EXPECT_EQ(DiskPutBackStrip::failureText({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("Could not move a, b"));
    EXPECT_EQ(DiskPutBackStrip::leftBehindText(1),
              QStringLiteral("1 item was in use or protected by the system and stayed where it was."));
    EXPECT_EQ(DiskPutBackStrip::leftBehindText(2),
              QStringLiteral("2 items were in use or protected by the system and stayed where they were."));
    EXPECT_EQ(DiskPutBackStrip::movedText({QDateTime(QDate(2026, 3, 2), QTime(9, 0)), -4, 1},
                                          QDateTime(QDate(2026, 3, 2), QTime(11, 0))),
              QStringLiteral("Moved 0 B to the Trash 2h ago."));
}
