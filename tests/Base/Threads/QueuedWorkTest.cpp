#include "Base/Threads/QueuedWork.h"
#include "Support/Eventually.h"

#include <QCoreApplication>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

bool onGuiThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

} // namespace

TEST(QueuedWork, FinishesEveryRequestInOrderOnTheOwnersThreadWithWhatTheWorkGave)
{
    Base::QueuedWork work(QStringLiteral("com.tessary.test.work"));
    std::atomic<int> workOnGuiThread = 0;
    QList<int> finished;
    int finishesOffGuiThread = 0;
    for (int i = 0; i < 5; ++i) {
        work.run(
            [i, &workOnGuiThread] {
                workOnGuiThread += onGuiThread();
                return i * 10;
            },
            [&](int result) {
                finishesOffGuiThread += !onGuiThread();
                finished.append(result);
            });
    }
    bool doneWithNothing = false;
    work.run([] {}, [&] { doneWithNothing = true; });
    EXPECT_TRUE(work.isBusy());
    ASSERT_TRUE(eventually([&] { return doneWithNothing; }));
    EXPECT_EQ(finished, QList<int>({0, 10, 20, 30, 40}));
    EXPECT_EQ(workOnGuiThread, 0);
    EXPECT_EQ(finishesOffGuiThread, 0);
    EXPECT_FALSE(work.isBusy());
}

TEST(QueuedWork, ALaterRequestOrACancelDropsWhatCameBefore)
{
    QSemaphore release;
    std::atomic<bool> firstStarted = false;
    std::atomic<int> worksRun = 0;
    QStringList finished;
    Base::QueuedWork work(QStringLiteral("com.tessary.test.latest"));

    work.runLatest(
        [&] {
            firstStarted = true;
            release.tryAcquire(1, 3000);
            ++worksRun;
        },
        [&] { finished.append(QStringLiteral("running")); });
    ASSERT_TRUE(eventually([&] { return firstStarted.load(); }));
    work.run([&] { ++worksRun; }, [&] { finished.append(QStringLiteral("waiting")); });
    work.runLatest([&] { ++worksRun; }, [&] { finished.append(QStringLiteral("latest")); });
    EXPECT_EQ(work.generation(), 2u);
    release.release();
    ASSERT_TRUE(eventually([&] { return !work.isBusy(); }));
    // Every request's work ran; only the latest was finished.
    EXPECT_EQ(finished, QStringList({QStringLiteral("latest")}));
    EXPECT_EQ(worksRun, 3);

    bool cancelledFinished = false;
    work.run([] { return 1; }, [&](int) { cancelledFinished = true; });
    work.cancel();
    EXPECT_FALSE(work.isBusy());
    work.run([] {}, [&] { finished.append(QStringLiteral("after")); });
    ASSERT_TRUE(eventually([&] { return finished.size() == 2; }));
    EXPECT_FALSE(cancelledFinished);
}

TEST(QueuedWork, NothingIsFinishedOnceTheOwnerHasGone)
{
    auto work = std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.test.gone"));
    std::atomic<bool> worked = false;
    std::atomic<bool> released = false;
    bool finished = false;
    // The piece holds on until the owner is about to go, so its finish cannot
    // be delivered while the test waits for it to start.
    work->run(
        [&] {
            worked = true;
            while (!released)
                QThread::msleep(1);
        },
        [&] { finished = true; });
    ASSERT_TRUE(eventually([&] { return worked.load(); }));
    released = true;
    // Waits for the piece, whose finish is then on its way to the owner's thread.
    work.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(finished);
}
