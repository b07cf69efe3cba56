#include "Features/DiskImages/Installer.h"

#include <QDir>
#include <QFile>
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
