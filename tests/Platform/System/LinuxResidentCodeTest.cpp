#include "Platform/System/LinuxResidentCode.h"

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Reached through a virtual call, whose table the loader relocated at launch.
struct ResidentShape {
    virtual ~ResidentShape() = default;
    virtual int sides() const { return 0; }
};

struct ResidentSquare : ResidentShape {
    int sides() const override { return 4; }
};

int writtenAtRun = 0;

} // namespace

TEST(LinuxResidentCode, LetsGoOfTheMappedCodeAndEverythingStillRunsAndKeepsItsData)
{
    writtenAtRun = 41;
    const QString text = QStringLiteral("kept");
    const std::unique_ptr<ResidentShape> shape = std::make_unique<ResidentSquare>();
    const qint64 before = residentKilobytes();

    Platform::Linux::LinuxResidentCode code;
    const qint64 released = code.release();
    const qint64 after = residentKilobytes();

    EXPECT_GT(released, 1024 * 1024);
    EXPECT_LT(after, before);
    // Code, relocated tables and written data all come back as they were.
    EXPECT_EQ(shape->sides(), 4);
    EXPECT_EQ(++writtenAtRun, 42);
    EXPECT_EQ(text + QStringLiteral(" as it was"), QStringLiteral("kept as it was"));
    std::vector<int> numbers{3, 1, 2};
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));
}
