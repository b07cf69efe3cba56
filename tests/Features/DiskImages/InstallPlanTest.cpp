#include "Features/DiskImages/AppSignature.h"
#include "Features/DiskImages/InstallPlan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Features::DiskImages;

namespace {

bool putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(InstallPlan, VersionsCompareByTheirNumbers)
{
    const struct {
        const char* incoming;
        const char* installed;
        bool lower;
    } cases[] = {
        {"1.10", "1.9", false},
        {"1.12", "2.0", true},
        {"2.0", "2.0", false},
        {"1.0", "1.0.1", true},
        {"1.02", "1.2", false},
        {"3.0-beta", "3.0-rc", true},
        {"10", "9", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InstallPlan::isLower(QString::fromLatin1(c.incoming), QString::fromLatin1(c.installed)), c.lower) << c.incoming << " " << c.installed;
}

TEST(InstallPlan, DecidesFreshReplaceOrWhyNot)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString folder = root.filePath(QStringLiteral("Applications"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString incoming = root.filePath(QStringLiteral("Editor.AppImage"));
    ASSERT_TRUE(putFile(incoming, "new"));
    const QString installed = folder + QStringLiteral("/Editor.AppImage");
    QHash<QString, BundleInfo> infos;
    const InstallPlan::ReadInfo read = [&infos](const QString& path) { return infos.value(path); };

    EXPECT_EQ(std::get<InstallPlan>(InstallPlan::make(incoming, folder, {}, read)), InstallPlan{installed})
        << "nothing of the name there: fresh, whoever it is";

    ASSERT_TRUE(putFile(installed, "old"));
    const struct {
        const char* name;
        BundleInfo incoming;
        BundleInfo installed;
        QSet<QString> running;
        std::variant<InstallPlan, InstallError> result;
    } cases[] = {
        {"another app", {"org.example.Editor", "2"}, {"org.example.Other", "1"}, {}, InstallError::differentApp(QStringLiteral("org.example.Other"))},
        {"installed says nothing", {"org.example.Editor", "2"}, {}, {}, InstallError::differentApp(QStringLiteral("unknown"))},
        {"incoming says nothing", {}, {"org.example.Editor", "1"}, {}, InstallError::differentApp(QStringLiteral("org.example.Editor"))},
        {"running", {"org.example.Editor", "2"}, {"org.example.Editor", "1"}, {installed}, InstallError::running(QStringLiteral("Editor"))},
        {"running elsewhere", {"org.example.Editor", "1.10"}, {"org.example.Editor", "1.9"}, {root.filePath(QStringLiteral("Editor.AppImage"))},
            InstallPlan{installed, true, QStringLiteral("1.9"), QStringLiteral("1.10"), false}},
        {"downgrade", {"org.example.Editor", "1.12"}, {"org.example.Editor", "2.0"}, {},
            InstallPlan{installed, true, QStringLiteral("2.0"), QStringLiteral("1.12"), true}},
        {"no version", {"org.example.Editor", std::nullopt}, {"org.example.Editor", "2.0"}, {},
            InstallPlan{installed, true, QStringLiteral("2.0"), std::nullopt, false}},
    };
    for (const auto& c : cases) {
        infos = {{incoming, c.incoming}, {installed, c.installed}};
        EXPECT_EQ(InstallPlan::make(incoming, folder, c.running, read), c.result) << c.name;
    }
}

TEST(InstallError, EachSaysItsSentence)
{
    EXPECT_EQ(InstallError::running(QStringLiteral("Editor")).description(), QStringLiteral("Editor is running. Quit it, then install."));
    EXPECT_EQ(InstallError::differentApp(QStringLiteral("unknown")).description(),
        QStringLiteral("Applications already has a different app with this name (unknown). It was left alone."));
    EXPECT_EQ(InstallError::copyFailed(QStringLiteral("No space left on device")).description(),
        QStringLiteral("The app could not be copied: No space left on device"));
    EXPECT_EQ(InstallError::invalidSignature(QStringLiteral("unreadable")).description(),
        QStringLiteral("The app's signature does not check out (unreadable). It may have been altered, so it was not installed."));
}

TEST(AppSignature, AReadableAppImageIsUnsignedAndAnythingElseUnreadable)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QByteArray elf(128, '\0');
    elf.replace(0, 4, "\x7f" "ELF");
    elf[4] = 2;
    elf[5] = 1;
    elf[0x28] = 64;
    elf[0x3A] = 64;
    elf[0x3C] = 1;
    const QString image = root.filePath(QStringLiteral("A.AppImage"));
    ASSERT_TRUE(putFile(image, elf + "hsqs" + QByteArray(60, '\0')));
    const QString text = root.filePath(QStringLiteral("B.AppImage"));
    ASSERT_TRUE(putFile(text, "#!/bin/sh\necho hi\n"));
    EXPECT_EQ(AppSignature::check(image), AppSignature::unsignedApp());
    EXPECT_EQ(AppSignature::check(text), AppSignature::invalidApp(QStringLiteral("unreadable")));
    EXPECT_EQ(AppSignature::check(root.filePath(QStringLiteral("missing"))), AppSignature::invalidApp(QStringLiteral("unreadable")));
}
