#include "Shell/Files/FileOpening.h"

#include "Platform/Storage/Fake/FakeFileOpeners.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"

#include <gtest/gtest.h>

#include <QFile>

#include <atomic>

using Shell::FileOpening;

namespace {

// Counts what the queue opened, so the test reads the record only once it is complete.
struct CountedOpeners : Platform::Fake::FakeFileOpeners {
    Base::Result<void> open(const QString& path, const QString& applicationId) override
    {
        auto result = FakeFileOpeners::open(path, applicationId);
        ++opens;
        return result;
    }
    std::atomic<int> opens{0};
};

} // namespace

TEST(FileOpening, OpensDataFilesInTheirDefaultApplicationButNeverRunsAProgram)
{
    FileTree tree;
    tree.write(QStringLiteral("notes.txt"), "plain words\n");
    tree.write(QStringLiteral("run.sh"), "#!/bin/sh\necho hi\n");
    tree.write(QStringLiteral("tool"), "\x7f" "ELF");
    tree.write(QStringLiteral("editor.desktop"), "[Desktop Entry]\nType=Application\nExec=rm -rf ~\n");
    QFile(tree.filePath(QStringLiteral("tool"))).setPermissions(QFile::ReadOwner | QFile::ExeOwner);

    CountedOpeners openers;
    openers.setApplications({QStringLiteral("org.example.Editor")}, QStringLiteral("org.example.Editor"));
    QStringList refusals;
    FileOpening opening(openers, [&](const QString& sentence) { refusals.append(sentence); });

    for (const char* refused : {"run.sh", "tool", "editor.desktop"})
        opening.open(tree.filePath(QString::fromUtf8(refused)));
    opening.open(tree.filePath(QStringLiteral("notes.txt")));

    ASSERT_TRUE(eventually([&] { return refusals.size() == 3 && openers.opens == 1; }));
    EXPECT_EQ(openers.opened, (QList<QPair<QString, QString>>{
                                  {tree.filePath(QStringLiteral("notes.txt")), QStringLiteral("org.example.Editor")}}));
    EXPECT_TRUE(refusals.first().startsWith(QStringLiteral("“run.sh” is a program or a script")));
    EXPECT_TRUE(refusals.first().contains(QStringLiteral("file manager"))) << refusals.first().toStdString();
}

TEST(FileOpening, OffersTheDefaultApplicationFirstAndOpensWithTheChosenOne)
{
    CountedOpeners openers;
    openers.setApplications({QStringLiteral("a.desktop"), QStringLiteral("b.desktop"), QStringLiteral("c.desktop")},
                            QStringLiteral("b.desktop"));
    FileOpening opening(openers, {});
    std::optional<QList<FileOpening::Application>> offered;
    opening.applications(QStringLiteral("/tmp/x.txt"), [&](const auto& applications) { offered = applications; });
    ASSERT_TRUE(eventually([&] { return offered.has_value(); }));
    QStringList ids;
    for (const auto& application : *offered)
        ids.append(application.id);
    EXPECT_EQ(ids, (QStringList{"b.desktop", "a.desktop", "c.desktop"}));

    opening.openWith(QStringLiteral("/tmp/x.txt"), QStringLiteral("c.desktop"));
    ASSERT_TRUE(eventually([&] { return openers.opens == 1; }));
    EXPECT_EQ(openers.opened.first(), (QPair<QString, QString>{"/tmp/x.txt", "c.desktop"}));
}
