#include "Fuzz/FuzzReplayTarget.h"
#include "Support/BuildPaths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

void PrintTo(const FuzzReplayTarget& target, std::ostream* out)
{
    *out << target.folder;
}

namespace {

class FuzzReplay : public testing::TestWithParam<FuzzReplayTarget> {};

QStringList replayedFiles(const QString& targetFolder)
{
    QStringList files;
    for (const char* kind : {"seeds", "crashes"}) {
        QDirIterator it(targetFolder + QLatin1Char('/') + QLatin1String(kind), QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.endsWith(QLatin1String("/.gitkeep")))
                files.append(path);
        }
    }
    files.sort();
    return files;
}

} // namespace

// Every seed and every input that once crashed a target runs through it again
// in the ordinary build, so that a fixed crash stays fixed. A crash aborts the
// program, which ctest reports with this test's name.
TEST_P(FuzzReplay, EverySeedAndCrashInputRunsThrough)
{
    const QString folder = fuzzRoot() + QLatin1Char('/') + QLatin1String(GetParam().folder);
    ASSERT_TRUE(QDir(folder).exists()) << folder.toStdString();
    const QStringList files = replayedFiles(folder);
    EXPECT_FALSE(files.isEmpty()) << "no seeds in " << folder.toStdString();
    for (const QString& path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(GetParam().input(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(fuzzReplayTargets()),
    [](const testing::TestParamInfo<FuzzReplayTarget>& info) { return std::string(info.param.folder); });

// A target folder left out of the table, such as one whose source names no
// entry point, would never be replayed.
TEST(FuzzReplayTable, NamesEveryTargetFolder)
{
    const QStringList folders = QDir(fuzzRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QStringList listed;
    for (const FuzzReplayTarget& target : fuzzReplayTargets())
        listed.append(QLatin1String(target.folder));
    listed.sort();
    EXPECT_EQ(folders, listed);
}

// A replay's parameter reads as its target's folder wherever it is listed.
TEST(FuzzReplayTable, PrintsATargetAsItsFolder)
{
    const FuzzReplayTarget& target = fuzzReplayTargets().front();
    EXPECT_EQ(testing::PrintToString(target), std::string(target.folder));
}
