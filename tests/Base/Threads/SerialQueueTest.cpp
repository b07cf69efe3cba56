#include "Base/Threads/SerialQueue.h"
#include "Support/Eventually.h"

#include <QMutex>
#include <QThread>

#include <gtest/gtest.h>

TEST(SerialQueue, RunsWorkInOrderOnItsOwnNamedThread)
{
    QMutex mutex;
    QList<int> order;
    QStringList threads;
    {
        Base::SerialQueue queue(QStringLiteral("com.tessary.test"));
        for (int i = 0; i < 20; ++i) {
            queue.async([&, i] {
                QMutexLocker lock(&mutex);
                order.append(i);
                threads.append(QThread::currentThread()->objectName());
                EXPECT_NE(QThread::currentThread(), QCoreApplication::instance()->thread());
            });
        }
        ASSERT_TRUE(eventually([&] {
            QMutexLocker lock(&mutex);
            return order.size() == 20;
        }));
    }
    QList<int> expected;
    for (int i = 0; i < 20; ++i)
        expected.append(i);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(threads.count(QStringLiteral("com.tessary.test")), 20);
}
