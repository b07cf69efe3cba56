#include "Base/Files/SmallFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Base::SmallFile;

TEST(SmallFile, ReadsUpToTheCapAcrossSeveralReads)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("data"));
    QByteArray contents;
    for (int i = 0; i < 3000; ++i)
        contents += QByteArray::number(i) + ' ';
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
    file.close();
    ASSERT_GT(contents.size(), 8192); // more than one step of the buffer

    EXPECT_EQ(SmallFile::read(path, 1 << 20), contents);
    EXPECT_EQ(SmallFile::read(path, 5000), contents.left(5000));
    EXPECT_EQ(SmallFile::read(path, 0), QByteArray());
}

TEST(SmallFile, KernelFilesAreReadWholeAndAFailureIsNothing)
{
    // A kernel file reports a size of 0 and is read until its end.
    const std::optional<QByteArray> status = SmallFile::read(QStringLiteral("/proc/self/status"), 1 << 16);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->contains("VmRSS")) << status->constData();
    EXPECT_FALSE(SmallFile::read(QStringLiteral("/nonexistent/file"), 100));
    // A folder opens but cannot be read.
    EXPECT_FALSE(SmallFile::read(QStringLiteral("/tmp"), 100));
}
