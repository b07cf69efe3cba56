#include "Platform/Applications/PackageOwners.h"

#include "Base/Process/RunStop.h"
#include "Support/BuildPaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Platform::PackageOwners;

namespace {

class PackageOwnersTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("DPKG_QUERY_RECORD", folder.filePath(QStringLiteral("calls")).toUtf8()); }
    void TearDown() override { qunsetenv("DPKG_QUERY_RECORD"); }

    QStringList calls() const
    {
        QFile file(folder.filePath(QStringLiteral("calls")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                              : QStringList();
    }

    QTemporaryDir folder;
    PackageOwners owners{fixturePath(QStringLiteral("bin/dpkg-query"))};
};

} // namespace

TEST_F(PackageOwnersTest, OneQueryForEveryProgramAndEachAnswerKept)
{
    const QStringList programs{"/usr/bin/bash", "/usr/sbin/sshd", "/home/someone/bin/tool", "/var/lib/flatpak/exports/bin/org.example.App",
                               "/snap/bin/notes"};
    const auto first = owners.owners(programs);
    EXPECT_EQ(first.value("/usr/bin/bash"), "bash"); // known to dpkg as /bin/bash
    EXPECT_EQ(first.value("/usr/sbin/sshd"), "openssh-server");
    EXPECT_EQ(first.value("/home/someone/bin/tool"), std::nullopt);
    EXPECT_TRUE(first.contains("/home/someone/bin/tool"));
    EXPECT_EQ(first.value("/var/lib/flatpak/exports/bin/org.example.App"), "org.example.App (Flatpak)");
    EXPECT_EQ(first.value("/snap/bin/notes"), "notes (Snap)");
    ASSERT_EQ(calls().size(), 1);
    EXPECT_TRUE(calls().first().startsWith("-S -- /usr/bin/bash /bin/bash /usr/sbin/sshd /sbin/sshd /home/someone/bin/tool"));

    EXPECT_EQ(owners.owners(programs), first);
    EXPECT_EQ(calls().size(), 1); // answered from what was kept
}

TEST_F(PackageOwnersTest, AQueryThatCannotRunIsAskedAgain)
{
    PackageOwners missing{folder.filePath(QStringLiteral("no-dpkg-query"))};
    EXPECT_EQ(missing.owners({"/usr/bin/bash"}).value("/usr/bin/bash"), std::nullopt);
    PackageOwners later{fixturePath(QStringLiteral("bin/dpkg-query"))};
    EXPECT_EQ(later.owners({"/usr/bin/bash"}).value("/usr/bin/bash"), "bash");
}

// A stopped health check asks dpkg-query nothing, and keeps no "no owner"
// for the next check to believe.
TEST_F(PackageOwnersTest, AStoppedLookUpRunsNothingAndIsAskedAgain)
{
    Base::RunStop stop;
    stop.stop();
    EXPECT_EQ(owners.owners({"/usr/bin/bash"}, &stop).value("/usr/bin/bash"), std::nullopt);
    EXPECT_TRUE(calls().isEmpty());
    EXPECT_EQ(owners.owners({"/usr/bin/bash"}).value("/usr/bin/bash"), "bash");
}

TEST(PackageOwnersParsing, ReadsPackagesAndSkipsDiversions)
{
    const auto parsed = PackageOwners::parseSearch(QStringLiteral("diversion by local to: /usr/sbin/sshd.real\n"
                                                                  "libc6:amd64, libc6:i386: /usr/lib/libc.so.6\n"
                                                                  "bash: /bin/bash\n"
                                                                  "no separator here\n"));
    EXPECT_EQ(parsed, (QHash<QString, QString>{{"/usr/lib/libc.so.6", "libc6:amd64, libc6:i386"}, {"/bin/bash", "bash"}}));
    EXPECT_EQ(PackageOwners::sandboxOwner(QDir::homePath() + "/.local/share/flatpak/app/org.x.Y/current/bin/y"),
              "org.x.Y (Flatpak)");
    EXPECT_EQ(PackageOwners::sandboxOwner("/snap/code/123/usr/bin/code"), "code (Snap)");
    EXPECT_EQ(PackageOwners::sandboxOwner("/usr/bin/code"), std::nullopt);
}
