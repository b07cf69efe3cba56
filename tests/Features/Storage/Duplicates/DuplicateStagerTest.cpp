#include "Features/Storage/Duplicates/DuplicateStager.h"

#include "Features/Storage/Duplicates/DuplicateScanner.h"
#include "Features/Storage/Duplicates/DuplicatesPage.h"
#include "Features/Storage/Scan/StorageService.h"
#include "Features/Storage/Stage/CleanupStage.h"

#include "../StorageServiceRig.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <condition_variable>
#include <mutex>

using namespace Features::Storage;

namespace {

// Comparisons that wait on the stager's queue until the test lets one answer.
class ComparisonGate {
public:
    bool compare(const QString& first, const QString& second)
    {
        std::unique_lock lock(m_mutex);
        ++m_started;
        m_changed.wait(lock, [this] { return m_let > 0; });
        --m_let;
        ++m_answered;
        return DuplicateScanner::isIdentical(first, second);
    }

    int started() const
    {
        std::lock_guard lock(m_mutex);
        return m_started;
    }
    int answered() const
    {
        std::lock_guard lock(m_mutex);
        return m_answered;
    }
    void letOneAnswer()
    {
        std::lock_guard lock(m_mutex);
        ++m_let;
        m_changed.notify_all();
    }

    // So that no comparison is left waiting when the stager goes.
    void letEveryAnswer()
    {
        std::lock_guard lock(m_mutex);
        m_let = 1 << 20;
        m_changed.notify_all();
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_started = 0;
    int m_answered = 0;
    int m_let = 0;
};

// Copies of one file in a home folder, a stage that accepts the home folder,
// and a stager whose comparisons wait until the test lets them answer.
class StagerHome : public testing::Test, protected StorageServiceRig {
protected:
    StagerHome()
    {
        for (const char* name : {"a", "b", "c", "d", "e"})
            home.write(QStringLiteral("dups/") + QLatin1String(name), QByteArray(4096, 'x'));
        for (const char* name : {"a", "b", "c", "d", "e"})
            m_group.files.append(copy(QLatin1String(name)));
        m_group.digest = QStringLiteral("digest");
        m_group.bytes = 4096;
        m_group.files[3].privateBytes = 0; // a clone: removing it frees nothing
        m_service.chooseKept(m_group.files.first(), m_group, m_stage);
    }

    ~StagerHome() override { m_gate.letEveryAnswer(); }

    DuplicateFile copy(const QString& name) const
    {
        return {home.filePath(QStringLiteral("dups/") + name), 4096, {}, std::nullopt, 0};
    }

    // Lets the comparison in flight answer, and waits until the answer is taken.
    void compareNext()
    {
        const int done = m_stager.done();
        letNextAnswer();
        ASSERT_TRUE(eventually([&] { return m_stager.done() > done || !m_stager.isRunning(); }));
    }

    void letNextAnswer()
    {
        const int answered = m_gate.answered();
        ASSERT_TRUE(eventually([&] { return m_gate.started() > answered; }));
        m_gate.letOneAnswer();
        ASSERT_TRUE(eventually([&] { return m_gate.answered() > answered; }));
    }

    StorageService m_service{environment()};
    CleanupStage m_stage{CleanupRules(home.path(), {}, {}, {})};
    ComparisonGate m_gate;
    DuplicateStager m_stager{[this](const QString& first, const QString& second) { return m_gate.compare(first, second); },
                             home.path()};
    DuplicateGroup m_group;
};

} // namespace

TEST_F(StagerHome, ComparesEachCopyAtStagingTimeAndSkipsClonesWithoutComparing)
{
    ASSERT_TRUE(m_stage.stage(DuplicatesPage::staged(m_group.files[4], m_group.files[0], home.path())));
    home.write(QStringLiteral("dups/c"), QByteArray(4096, 'y')); // edited since the scan

    m_stager.run(DuplicatesPage::rest(m_group, m_group.files.first()), m_service, m_stage);
    EXPECT_TRUE(m_stager.isRunning());
    EXPECT_EQ(m_stager.total(), 2) << "b and c; d frees nothing and e is staged already";
    EXPECT_EQ(m_stager.checking(), m_group.files[1].path);
    ASSERT_TRUE(eventually([&] { return m_gate.started() == 1; }));
    EXPECT_EQ(m_gate.started(), 1) << "one comparison at a time";

    compareNext();
    EXPECT_EQ(m_stager.done(), 1);
    EXPECT_EQ(m_stager.checking(), m_group.files[2].path);
    compareNext();

    EXPECT_FALSE(m_stager.isRunning());
    EXPECT_EQ(m_stager.checking(), std::nullopt);
    EXPECT_EQ(m_stager.outcome(), (DuplicateStager::Outcome{1, {QStringLiteral("c")}, 1}));
    ASSERT_EQ(m_stage.items().size(), 2);
    const StagedItem& staged = m_stage.items().last();
    EXPECT_EQ(staged.path, m_group.files[1].path);
    EXPECT_EQ(staged.source, QStringLiteral("~/dups"));
    EXPECT_EQ(staged.explanation, QStringLiteral("An identical copy, checked byte for byte against ~/dups/a, which stays."));
    EXPECT_EQ(staged.category, QStringLiteral("Duplicates"));
    EXPECT_EQ(staged.safety, ReclaimableItem::Safety::losesState);
}

TEST_F(StagerHome, ACopyWhoseKeptCopyChangedWhileWaitingIsRefused)
{
    m_stager.run(DuplicatesPage::rest(m_group, m_group.files.first()), m_service, m_stage);
    m_service.chooseKept(m_group.files[2], m_group, m_stage);
    while (m_stager.isRunning())
        compareNext();
    EXPECT_EQ(m_stager.outcome(), (DuplicateStager::Outcome{0, {QStringLiteral("b"), QStringLiteral("c"),
                                                                  QStringLiteral("e")}, 1}));
    EXPECT_TRUE(m_stage.items().isEmpty());
}

TEST_F(StagerHome, JobsHandedInWhileRunningJoinTheBatch)
{
    m_stager.run({{m_group.files[1], m_group.files[0], m_group}}, m_service, m_stage);
    m_stager.run({{m_group.files[2], m_group.files[0], m_group}, {m_group.files[3], m_group.files[0], m_group}},
                 m_service, m_stage);
    EXPECT_EQ(m_stager.total(), 2);
    while (m_stager.isRunning())
        compareNext();
    EXPECT_EQ(m_stager.outcome(), (DuplicateStager::Outcome{2, {}, 1}));
}

TEST_F(StagerHome, StoppingKeepsTheCountsSoFarAndDropsTheLateAnswer)
{
    m_stager.run(DuplicatesPage::rest(m_group, m_group.files.first()), m_service, m_stage);
    compareNext();
    m_stager.cancel();
    EXPECT_FALSE(m_stager.isRunning());
    EXPECT_EQ(m_stager.checking(), std::nullopt);
    const DuplicateStager::Outcome sofar{1, {}, 1};
    EXPECT_EQ(m_stager.outcome(), sofar);

    letNextAnswer(); // c's answer comes back after the stop
    EXPECT_EQ(m_stager.done(), 0);
    EXPECT_EQ(m_stager.outcome(), sofar);
    // A new batch's answer comes after c's on the same queue, so c's has been
    // dropped by the time the new one is taken.
    m_stager.run({{m_group.files[4], m_group.files[0], m_group}}, m_service, m_stage);
    compareNext();
    EXPECT_EQ(m_stager.outcome(), (DuplicateStager::Outcome{1, {}, 0}));
    EXPECT_EQ(m_gate.started(), 3) << "the stopped chain asks for nothing more";
    ASSERT_EQ(m_stage.items().size(), 2);
    EXPECT_EQ(m_stage.items().last().path, m_group.files[4].path);
}

TEST_F(StagerHome, ABatchWithNothingToCompareEndsAtOnce)
{
    m_stager.run({{m_group.files[3], m_group.files[0], m_group}}, m_service, m_stage);
    EXPECT_EQ(m_stager.outcome(), (DuplicateStager::Outcome{0, {}, 1}));
    m_stager.run({}, m_service, m_stage);
    EXPECT_EQ(m_stager.outcome(), (DuplicateStager::Outcome{0, {}, 0}));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_gate.started(), 0);
}

TEST(DuplicateStagerQueue, ComparesOnItsOwnThreadAndRefusesAPlaceTheStageRefuses)
{
    StorageServiceRig rig;
    FileTree& home = rig.home;
    QTemporaryDir outside;
    home.write(QStringLiteral("kept"), "same");
    QFile copyFile(outside.filePath(QStringLiteral("copy")));
    ASSERT_TRUE(copyFile.open(QIODevice::WriteOnly));
    copyFile.write("same");
    copyFile.close();
    // A home folder with no protected folders, and the stage's rules keep it.
    StorageService service(rig.environment());
    CleanupStage stage(CleanupRules(home.path(), {}, {}, {}));
    const DuplicateFile kept{home.filePath(QStringLiteral("kept")), 4, {}, std::nullopt, 0};
    const DuplicateFile extra{copyFile.fileName(), 4, {}, std::nullopt, 0};
    const DuplicateGroup group{QStringLiteral("d"), {kept, extra}, 4};
    service.chooseKept(kept, group, stage);

    DuplicateStager stager(home.path());
    stager.run({{extra, kept, group}}, service, stage);
    ASSERT_TRUE(eventually([&] { return !stager.isRunning(); }));
    EXPECT_EQ(stager.outcome(), (DuplicateStager::Outcome{0, {QStringLiteral("copy")}, 0}));
}
