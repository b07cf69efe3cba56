#include "UI/Kit/FileActions.h"

#include "Support/FileTree.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(FileActions, RefusesToOpenWhatItsDefaultHandlerWouldRun)
{
    FileTree tree;
    tree.write(QStringLiteral("notes.txt"), "plain words\n");
    tree.write(QStringLiteral("photo.png"), QByteArray::fromHex("89504e470d0a1a0a"));
    tree.write(QStringLiteral("install.sh"), "#!/bin/sh\necho hi\n");
    tree.write(QStringLiteral("launcher.desktop"), "[Desktop Entry]\nType=Application\nExec=sh\n");
    tree.write(QStringLiteral("run-me"), "#!/bin/sh\n");
    QFile::setPermissions(tree.filePath(QStringLiteral("run-me")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    struct Case {
        const char* name;
        bool refused;
    };
    for (const Case& c : {Case{"notes.txt", false}, Case{"photo.png", false}, Case{"install.sh", true},
                          Case{"launcher.desktop", true}, Case{"run-me", true}}) {
        const auto refusal = UI::FileActions::openRefusal(tree.filePath(QString::fromLatin1(c.name)));
        EXPECT_EQ(refusal.has_value(), c.refused) << c.name;
        if (refusal) {
            EXPECT_TRUE(refusal->startsWith(QStringLiteral("“") + QString::fromLatin1(c.name) + QStringLiteral("” is a program")));
            EXPECT_TRUE(refusal->contains(QStringLiteral("the file manager"))) << qPrintable(*refusal);
        }
    }
    EXPECT_FALSE(UI::FileActions::openRefusal(tree.path()).has_value());
}
