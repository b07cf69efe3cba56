#include "Platform/Desktop/Files/LinuxFileSharing.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/QtPrinters.h"

#include <QFile>

#include <gtest/gtest.h>

using Platform::Linux::LinuxFileSharing;

TEST(LinuxFileSharing, AttachesEveryFileAsItsOwnArgument)
{
    FileTree tree;
    // Writes each argument it gets on a line of its own.
    tree.write("fake-xdg-email", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/arguments.tmp\"\n"
                                 "mv \"$(dirname \"$0\")/arguments.tmp\" \"$(dirname \"$0\")/arguments\"\n");
    QFile::setPermissions(tree.filePath("fake-xdg-email"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    LinuxFileSharing sharing(tree.filePath("fake-xdg-email"));
    ASSERT_EQ(sharing.services().size(), 1);
    EXPECT_EQ(sharing.services().first().title, "Email");
    EXPECT_FALSE(sharing.unavailableReason());

    const QStringList files{"/home/a/Q3 report; $(rm -rf ~).pdf", "/home/a/--cc=someone"};
    ASSERT_TRUE(sharing.share("email", files));
    ASSERT_TRUE(eventually([&] { return QFile::exists(tree.filePath("arguments")); }, 5000));
    QFile written(tree.filePath("arguments"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()).split(u'\n', Qt::SkipEmptyParts),
              QStringList({"--attach", files[0], "--attach", files[1]}));
}

TEST(LinuxFileSharing, WithoutXdgEmailThereIsNothingToShareWith)
{
    LinuxFileSharing sharing{QString()};
    EXPECT_TRUE(sharing.services().isEmpty());
    EXPECT_EQ(sharing.unavailableReason(), "Files are shared here by e-mail through xdg-email, which is not installed.");
    EXPECT_FALSE(sharing.share("email", {"/tmp/a"}));
}
