#include "Features/DiskImages/Installer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Features::DiskImages;

namespace {

// Downloads, ~/Applications and a Trash the trash function moves into.
class InstallerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        for (const char* folder : {"Downloads", "Applications", "Trash"})
            ASSERT_TRUE(QDir().mkpath(m_root.filePath(QString::fromLatin1(folder))));
        ASSERT_TRUE(put(download(), "new app"));
    }

    QString download() const { return m_root.filePath(QStringLiteral("Downloads/Editor.AppImage")); }
    QString installed() const { return m_root.filePath(QStringLiteral("Applications/Editor.AppImage")); }

    static bool put(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    QStringList hiddenCopies() const
    {
        return QDir(m_root.filePath(QStringLiteral("Applications"))).entryList({QStringLiteral(".*.tessary-*")}, QDir::Files | QDir::Hidden);
    }

    Installer::TrashItem trashInto()
    {
        return [this](const QString& path) -> Base::Result<void> {
            if (!QFile::rename(path, m_root.filePath(QStringLiteral("Trash/") + QFileInfo(path).fileName())))
                return Base::failure(QStringLiteral("Permission denied"));
            trashed.append(path);
            return {};
        };
    }

    QTemporaryDir m_root;
    QStringList trashed;
};

} // namespace

TEST_F(InstallerTest, AFreshInstallIsRunnableAndLeavesNothingHidden)
{
    const auto result = Installer::install(download(), InstallPlan{installed()}, trashInto());
    ASSERT_EQ(std::get<QString>(result), installed());
    EXPECT_EQ(contents(installed()), "new app");
    EXPECT_TRUE(QFileInfo(installed()).permissions().testFlag(QFileDevice::ExeOwner));
    EXPECT_TRUE(hiddenCopies().isEmpty());
    EXPECT_TRUE(trashed.isEmpty());

    // Something of the name came meanwhile: it is never overwritten.
    const auto again = Installer::install(download(), InstallPlan{installed()}, trashInto());
    ASSERT_TRUE(std::holds_alternative<InstallError>(again));
    EXPECT_EQ(std::get<InstallError>(again).kind, InstallError::Kind::copyFailed);
    EXPECT_TRUE(hiddenCopies().isEmpty());
}

TEST_F(InstallerTest, AReplacementSwapsFirstAndTrashesTheOldCopyAfter)
{
    ASSERT_TRUE(put(installed(), "old app"));
    const InstallPlan plan{installed(), true, QStringLiteral("1.9"), QStringLiteral("1.10"), false};
    const auto result = Installer::install(download(), plan, trashInto());
    ASSERT_TRUE(std::holds_alternative<QString>(result));
    EXPECT_EQ(contents(installed()), "new app");
    ASSERT_EQ(trashed.size(), 1);
    EXPECT_EQ(contents(m_root.filePath(QStringLiteral("Trash/") + QFileInfo(trashed.first()).fileName())), "old app");
    EXPECT_TRUE(hiddenCopies().isEmpty());
}

TEST_F(InstallerTest, WhateverFailsTheInstalledCopyStaysAndNoHiddenCopyIsLeft)
{
    ASSERT_TRUE(put(installed(), "old app"));
    const InstallPlan plan{installed(), true, QStringLiteral("1"), QStringLiteral("2"), false};
    const auto refused = Installer::install(download(), plan, [](const QString&) -> Base::Result<void> {
        return Base::failure(QStringLiteral("no Trash here"));
    });
    ASSERT_TRUE(std::holds_alternative<InstallError>(refused));
    EXPECT_EQ(std::get<InstallError>(refused).description(),
        QStringLiteral("The app could not be copied: the installed copy could not be moved to the Trash: no Trash here"));
    EXPECT_EQ(contents(installed()), "old app");
    EXPECT_TRUE(hiddenCopies().isEmpty());

    const auto missing = Installer::install(m_root.filePath(QStringLiteral("Downloads/Gone.AppImage")), plan, trashInto());
    ASSERT_TRUE(std::holds_alternative<InstallError>(missing));
    EXPECT_EQ(contents(installed()), "old app");
    EXPECT_TRUE(hiddenCopies().isEmpty());

    ASSERT_TRUE(QFile::remove(installed()));
    const auto swapFails = Installer::install(download(), plan, trashInto());
    ASSERT_TRUE(std::holds_alternative<InstallError>(swapFails)) << "nothing to swap with";
    EXPECT_FALSE(QFileInfo::exists(installed()));
    EXPECT_TRUE(hiddenCopies().isEmpty());
    EXPECT_TRUE(trashed.isEmpty());
}

// A quit in the middle stops the copy or its check, and the hidden copy goes.
TEST_F(InstallerTest, AStoppedInstallRemovesItsHiddenCopyAndKeepsTheInstalledOne)
{
    ASSERT_TRUE(put(installed(), "old app"));
    ASSERT_TRUE(put(download(), QByteArray(3 << 16, 'n')));
    const InstallPlan plan{installed(), true, QStringLiteral("1"), QStringLiteral("2"), false};
    int reads = 0;
    const auto duringTheCopy = Installer::install(download(), plan, trashInto(), {}, [&reads] { return ++reads == 2; });
    ASSERT_TRUE(std::holds_alternative<InstallError>(duringTheCopy));
    EXPECT_EQ(std::get<InstallError>(duringTheCopy).description(), "The app could not be copied: the install was stopped");
    EXPECT_EQ(reads, 2) << "the copy went no further";
    bool stopping = false;
    const auto duringTheCheck = Installer::install(
        download(), plan, trashInto(),
        [&stopping](const QString&) {
            stopping = true;
            return std::optional<InstallError>();
        },
        [&stopping] { return stopping; });
    ASSERT_TRUE(std::holds_alternative<InstallError>(duringTheCheck));
    EXPECT_EQ(contents(installed()), "old app");
    EXPECT_TRUE(hiddenCopies().isEmpty());
    EXPECT_TRUE(trashed.isEmpty());
}

// What a killed install left is ours alone by its name: nothing else goes.
TEST_F(InstallerTest, TheHiddenCopiesAKilledInstallLeftAreSweptAndNothingElse)
{
    const QString applications = m_root.filePath(QStringLiteral("Applications"));
    const QString left = Installer::temporaryPath(installed(), QStringLiteral("1A2B3C4D-0000"));
    ASSERT_TRUE(put(left, "half"));
    ASSERT_TRUE(put(installed(), "app"));
    const QStringList kept{".Editor.AppImage.tessary-1a2b3c4d", ".Editor.AppImage.tessary-1A2B3C4", ".notes", ".tessary-1A2B3C4D"};
    for (const QString& name : kept)
        ASSERT_TRUE(put(applications + u'/' + name, "theirs"));
    ASSERT_TRUE(QFile::link(installed(), applications + QStringLiteral("/.Link.AppImage.tessary-ABCDEF12")));
    ASSERT_TRUE(QDir().mkpath(applications + QStringLiteral("/.Folder.tessary-ABCDEF12")));
    EXPECT_EQ(Installer::sweepTemporaries(applications), 1);
    EXPECT_FALSE(QFileInfo::exists(left));
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(applications + u'/' + name)) << name.toStdString();
    EXPECT_TRUE(QFileInfo(applications + QStringLiteral("/.Link.AppImage.tessary-ABCDEF12")).isSymLink());
    EXPECT_EQ(contents(installed()), "app");
    EXPECT_EQ(Installer::sweepTemporaries(m_root.filePath(QStringLiteral("missing"))), 0);
}

TEST(Installer, OnlyAnAppImageInsideHomeMayGoToTheTrash)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    for (const char* name : {"Downloads/a.AppImage", "Downloads/b.APPIMAGE", "Downloads/c.deb"}) {
        QDir().mkpath(home.filePath(QStringLiteral("Downloads")));
        QFile file(home.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("Downloads/folder.AppImage"))));
    EXPECT_TRUE(Installer::canTrash(home.filePath(QStringLiteral("Downloads/a.AppImage")), home.path()));
    EXPECT_TRUE(Installer::canTrash(home.filePath(QStringLiteral("Downloads/b.APPIMAGE")), home.path()));
    EXPECT_FALSE(Installer::canTrash(home.filePath(QStringLiteral("Downloads/c.deb")), home.path()));
    EXPECT_FALSE(Installer::canTrash(home.filePath(QStringLiteral("Downloads/folder.AppImage")), home.path()));
    EXPECT_FALSE(Installer::canTrash(home.filePath(QStringLiteral("Downloads/a.AppImage")), home.filePath(QStringLiteral("Down"))));
    EXPECT_EQ(Installer::temporaryPath(QStringLiteral("/h/Applications/Editor.AppImage"), QStringLiteral("0A1B2C3D-rest")),
        QStringLiteral("/h/Applications/.Editor.AppImage.tessary-0A1B2C3D"));
}
