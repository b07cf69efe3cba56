#include "Base/Files/PrivateFolder.h"

#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

using Base::PrivateFolder;

TEST(PrivateFolder, LivesInTheRuntimeFolderOnlyWhenThatIsOursAlone)
{
    TemporaryHome support;
    QTemporaryDir runtime;
    ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
    const QString launch = PrivateFolder::path(QStringLiteral("Launch"), runtime.path());
    EXPECT_EQ(launch, runtime.path() + QStringLiteral("/Tessary/Launch"));
    EXPECT_TRUE(PrivateFolder::isOurs(launch));
    EXPECT_TRUE(PrivateFolder::isOurs(runtime.path() + QStringLiteral("/Tessary")));

    // A folder others may enter, a link in its place, or no runtime folder:
    // the support folder instead.
    QTemporaryDir open;
    ::chmod(QFile::encodeName(open.path()).constData(), 0755);
    EXPECT_TRUE(PrivateFolder::path(QStringLiteral("Launch"), open.path()).startsWith(support.path()));
    QTemporaryDir linked;
    ::chmod(QFile::encodeName(linked.path()).constData(), 0700);
    QFile::link(open.path(), linked.filePath(QStringLiteral("Tessary")));
    EXPECT_TRUE(PrivateFolder::path(QStringLiteral("Launch"), linked.path()).startsWith(support.path()));
    EXPECT_TRUE(PrivateFolder::path(QStringLiteral("Launch"), QString()).startsWith(support.path()));
}
