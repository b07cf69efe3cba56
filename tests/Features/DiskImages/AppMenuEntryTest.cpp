#include "Features/DiskImages/AppMenuEntry.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::DiskImages::AppMenuEntry;
using Core::DesktopEntryKeys;

TEST(AppMenuEntry, CopiesOnlyWhatIsSafeAndRunsTheInstalledFile)
{
    Core::DesktopEntryKeys embedded;
    embedded.name = QStringLiteral("Demo");
    embedded.exec = QStringLiteral("rm -rf ~ ; AppRun %U %f");
    embedded.comment = QStringLiteral("Edits\u0007things");
    embedded.categories = QStringLiteral("Utility;");
    embedded.mimeType = QStringLiteral("text/plain;");
    embedded.icon = QStringLiteral("/etc/passwd");
    const QByteArray text = AppMenuEntry::text(embedded, QStringLiteral("/home/p/Applications/My \"Demo\" $1 100%.AppImage"),
        QStringLiteral("/home/p/.local/share/icons/appimage-demo.png"));
    EXPECT_EQ(text, QByteArray("[Desktop Entry]\nType=Application\nName=Demo\nCategories=Utility;\nMimeType=text/plain;\n"
                               "Exec=\"/home/p/Applications/My \\\\\"Demo\\\\\" \\\\$1 100%%.AppImage\" %U\n"
                               "TryExec=/home/p/Applications/My \"Demo\" $1 100%.AppImage\n"
                               "Icon=/home/p/.local/share/icons/appimage-demo.png\n"))
        << "a comment with a control character is left out; the command and icon are ours";

    Core::DesktopEntryKeys nameless;
    EXPECT_TRUE(AppMenuEntry::text(nameless, QStringLiteral("/a"), {}).isEmpty());
    for (const char* id : {"org.example.Demo", "demo_2-x"})
        EXPECT_TRUE(AppMenuEntry::isUsableId(QString::fromLatin1(id))) << id;
    for (const char* id : {"", "../x", "a/b", "-rf", ".hidden", "a..b", "spa ce"})
        EXPECT_FALSE(AppMenuEntry::isUsableId(QString::fromLatin1(id))) << id;
}

TEST(AppMenuEntry, WritesAnEntryTheDesktopAcceptsAndItsIcon)
{
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    Core::DesktopEntryKeys embedded;
    embedded.name = QStringLiteral("Demo");
    embedded.exec = QStringLiteral("AppRun %F");
    embedded.categories = QStringLiteral("Utility;");
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(64, 'p');
    const auto written = AppMenuEntry::write(data.path(), QStringLiteral("org.example.Demo"), embedded, png,
        data.filePath(QStringLiteral("Applications/Demo.AppImage")));
    ASSERT_TRUE(written) << written.error().toStdString();
    EXPECT_EQ(written->entry, data.filePath(QStringLiteral("applications/appimage-org.example.Demo.desktop")));
    EXPECT_EQ(written->icon, data.filePath(QStringLiteral("icons/appimage-org.example.Demo.png")));
    QFile icon(written->icon);
    ASSERT_TRUE(icon.open(QIODevice::ReadOnly));
    EXPECT_EQ(icon.readAll(), png);

    EXPECT_FALSE(AppMenuEntry::write(data.path(), QStringLiteral("../../evil"), embedded, png, QStringLiteral("/a")));
    const auto withoutPicture = AppMenuEntry::write(data.path(), QStringLiteral("org.example.Text"), embedded, "not a picture", QStringLiteral("/a"));
    ASSERT_TRUE(withoutPicture);
    EXPECT_TRUE(withoutPicture->icon.isEmpty());

    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validate.isEmpty())
        GTEST_SKIP() << "desktop-file-validate (desktop-file-utils) is not installed";
    QProcess check;
    check.start(validate, {written->entry});
    ASSERT_TRUE(check.waitForFinished(10000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
}
