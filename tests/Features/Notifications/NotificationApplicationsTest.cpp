#include "Features/Notifications/NotificationApplications.h"

#include "Platform/Applications/Fake/FakeApplicationCatalogue.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Notifications::NotificationApplications;

TEST(NotificationApplications, ReadsTheIconOfTheDesktopEntryGroupOnly)
{
    const struct {
        const char* name;
        QByteArray entry;
        std::optional<QString> icon;
    } cases[] = {
        {"plain", "[Desktop Entry]\nName=Mail\nIcon=mail-client\n", QString("mail-client")},
        {"after a blank first line", "\n[Desktop Entry]\nIcon=mail-client", QString("mail-client")},
        {"an action's icon first", "[Desktop Action compose]\nIcon=compose\n[Desktop Entry]\nIcon=mail-client\n",
         QString("mail-client")},
        {"before any group", "Icon=stray\n[Desktop Entry]\nName=Mail\n", std::nullopt},
        {"empty", "[Desktop Entry]\nIcon= \n", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotificationApplications::iconNameIn(c.entry), c.icon) << c.name;
}

TEST(NotificationApplications, FindsAnEntryByItsPlainIdInTheFirstFolderThatHasIt)
{
    QTemporaryDir first;
    QTemporaryDir second;
    const auto write = [](const QTemporaryDir& folder, const QString& name, const QByteArray& text) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    write(second, QStringLiteral("org.example.Mail.desktop"), "[Desktop Entry]\nIcon=mail-client\n");
    write(second, QStringLiteral("org.example.Chat.desktop"), "[Desktop Entry]\nIcon=chat-second\n");
    write(first, QStringLiteral("org.example.Chat.desktop"), "[Desktop Entry]\nIcon=chat-first\n");
    Platform::Fake::FakeApplicationCatalogue catalogue;
    catalogue.setFolders({first.path(), second.path()});

    const std::optional<QString> mail = NotificationApplications::entryWithId(catalogue, QStringLiteral("org.example.Mail"));
    EXPECT_EQ(mail, second.filePath(QStringLiteral("org.example.Mail.desktop")));
    EXPECT_EQ(NotificationApplications::iconName(mail.value_or(QString())), QStringLiteral("mail-client"));
    const std::optional<QString> chat = NotificationApplications::entryWithId(catalogue, QStringLiteral("org.example.Chat"));
    EXPECT_EQ(NotificationApplications::iconName(chat.value_or(QString())), QStringLiteral("chat-first"));
    for (const char* id : {"org.example.None", "../org.example.Mail", "", ".hidden"})
        EXPECT_EQ(NotificationApplications::entryWithId(catalogue, QString::fromUtf8(id)), std::nullopt) << id;
    EXPECT_EQ(NotificationApplications::iconName(first.filePath(QStringLiteral("missing.desktop"))), std::nullopt);
}

TEST(NotificationApplications, FindsAnEntryByItsExactNameAndNeverByAPath)
{
    QTemporaryDir folder;
    for (const char* name : {"a.desktop", "b.desktop", "c.desktop"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Platform::Fake::FakeApplicationCatalogue catalogue;
    catalogue.setFolders({folder.path()});
    catalogue.setName(folder.filePath(QStringLiteral("a.desktop")), QStringLiteral("Chat"));
    catalogue.setName(folder.filePath(QStringLiteral("b.desktop")), QStringLiteral("Mail"));
    catalogue.setName(folder.filePath(QStringLiteral("c.desktop")), QStringLiteral("../Mail"));
    EXPECT_EQ(NotificationApplications::entryNamed(catalogue, QStringLiteral("Mail")), folder.filePath(QStringLiteral("b.desktop")));
    for (const char* name : {"mail", "../Mail", ""})
        EXPECT_EQ(NotificationApplications::entryNamed(catalogue, QString::fromUtf8(name)), std::nullopt) << name;
}
