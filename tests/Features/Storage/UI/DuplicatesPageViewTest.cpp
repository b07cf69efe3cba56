#include "Features/Storage/UI/DuplicatesPageView.h"

#include "Features/Storage/Duplicates/DuplicateStager.h"
#include "Features/Storage/Scan/StorageService.h"
#include "Features/Storage/Stage/CleanupStage.h"

#include "../StorageServiceRig.h"
#include "Support/Eventually.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

using namespace Features::Storage;

namespace {

// A home folder with copies of a few large files, scanned for duplicates.
class DuplicatesPageHome : public testing::Test, protected StorageServiceRig {
protected:
    DuplicatesPageHome()
    {
        const qint64 megabyte = 1024 * 1024;
        home.write(QStringLiteral("Pictures/Trip/beach.jpg"), QByteArray(3 * megabyte, 'b'));
        home.write(QStringLiteral("Downloads/beach.jpg"), QByteArray(3 * megabyte, 'b'));
        home.write(QStringLiteral("Desktop/beach copy.jpg"), QByteArray(3 * megabyte, 'b'));
        home.write(QStringLiteral("Documents/Taxes 2025.pdf"), QByteArray(2 * megabyte, 't'));
        home.write(QStringLiteral("Downloads/Taxes 2025 (1).pdf"), QByteArray(2 * megabyte, 't'));
        m_service.setLargeFileRoot(home.path());
    }

    void scanned()
    {
        m_service.scanDuplicates();
        ASSERT_TRUE(eventually([&] { return m_service.duplicatesScanned() && !m_service.isScanning(); }, 10000));
        QCoreApplication::processEvents();
    }

    StorageService m_service{environment()};
    CleanupStage m_stage{CleanupRules(home.path(), {}, {}, {})};
    DuplicateStager m_stager{home.path()};
    QStringList m_revealed;
    DuplicatesPageView m_view{m_service, m_stage, m_stager, volumes,
                               [this](const QString& path) { m_revealed.append(path); }};
};

} // namespace

TEST_F(DuplicatesPageHome, ScansOnlyWhenAskedAndListsTheGroups)
{
    EXPECT_FALSE(m_view.emptyState()->isHidden());
    EXPECT_EQ(m_view.scanButton()->text(), QStringLiteral("Scan"));
    EXPECT_FALSE(m_service.isScanning());
    scanned();
    EXPECT_EQ(m_view.scanButton()->text(), QStringLiteral("Scan Again"));
    EXPECT_EQ(m_view.cards().size(), 2);
    EXPECT_EQ(m_view.moreButton(), nullptr);
    EXPECT_EQ(m_view.summaryLine()->text(),
              QStringLiteral("5 files in 2 groups, matched by SHA-256 and compared byte for byte again before any copy is "
                             "staged."));
}

TEST_F(DuplicatesPageHome, AddingAllExtrasStagesThemAfterComparingAndSaysSo)
{
    scanned();
    m_stager.run({}, m_service, m_stage); // settles an outcome that added nothing, which says nothing
    EXPECT_EQ(m_view.stagerLine(), nullptr);
    QPushButton* addAll = nullptr;
    for (QPushButton* button : m_view.findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Add All Extras to Cleanup"))
            addAll = button;
    }
    ASSERT_NE(addAll, nullptr);
    addAll->click();
    ASSERT_TRUE(eventually([&] { return !m_stager.isRunning(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_stage.items().size(), 3);
    ASSERT_NE(m_view.stagerLine(), nullptr);
    EXPECT_EQ(m_view.stagerLine()->text(), QStringLiteral("Added 3 copies to Cleanup."));
}

TEST_F(DuplicatesPageHome, RendersGroupsForScreenshots)
{
    scanned();
    const DuplicateGroup group = m_service.duplicates().first();
    m_stage.stage({group.files.last().path, QStringLiteral("~"), group.bytes, ReclaimableItem::Safety::losesState, {}, {}});
    QCoreApplication::processEvents();
    shownPicture(m_view, {860, 560}, QStringLiteral("duplicates-groups.png"));
}
