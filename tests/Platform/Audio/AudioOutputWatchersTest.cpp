#include "Platform/Audio/AudioOutputWatchers.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

#include <QThread>

#include <thread>

// Changes told from libpulse's thread in a burst reach each watch once, on
// the thread that watches; with no watch nothing is posted at all.
TEST(AudioOutputWatchers, ABurstToldFromAnotherThreadIsHeardOnceOnTheWatchersThread)
{
    Platform::AudioOutputWatchers watchers;
    watchers.tellSoon();
    EXPECT_FALSE(watchers.isWatched());

    int heard = 0;
    bool onWatchersThread = true;
    QThread* const watching = QThread::currentThread();
    const std::unique_ptr<Platform::AudioOutputWatch> watch = watchers.add([&] {
        ++heard;
        onWatchersThread = onWatchersThread && QThread::currentThread() == watching;
    });
    EXPECT_TRUE(watchers.isWatched());
    std::thread([&] {
        for (int change = 0; change < 5; ++change)
            watchers.tellSoon();
    }).join();
    ASSERT_TRUE(eventually([&] { return heard > 0; }, 2000));
    eventually([] { return false; }, 100);
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(onWatchersThread);

    // A later change is heard again.
    watchers.tellSoon();
    EXPECT_TRUE(eventually([&] { return heard == 2; }, 2000));
}

// A watch dropped before the telling, or by another watch's call, hears
// nothing; one that outlives the watchers ends quietly.
TEST(AudioOutputWatchers, ADroppedWatchHearsNothing)
{
    auto watchers = std::make_unique<Platform::AudioOutputWatchers>();
    QStringList heard;
    std::unique_ptr<Platform::AudioOutputWatch> second;
    const std::unique_ptr<Platform::AudioOutputWatch> first = watchers->add([&] {
        heard.append(QStringLiteral("first"));
        second.reset();
    });
    second = watchers->add([&] { heard.append(QStringLiteral("second")); });
    std::unique_ptr<Platform::AudioOutputWatch> third = watchers->add([&] { heard.append(QStringLiteral("third")); });
    third.reset();
    watchers->tell();
    EXPECT_EQ(heard, QStringList{QStringLiteral("first")});

    // `first` goes after them.
    watchers.reset();
}
