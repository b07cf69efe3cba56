#include "Features/Palette/Rows/Web/OpenAddressSource.h"

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::OpenAddressSource;

TEST(OpenAddressSource, OpensATypedWebAddressAndPassesOtherCommandsOn)
{
    QList<QUrl> opened;
    OpenAddressSource source([&opened](const QUrl& address) { opened.append(address); });
    const auto rows = source.answer(QStringLiteral("example.com"));
    ASSERT_TRUE(rows && rows->size() == 1);
    const Action& row = rows->first();
    EXPECT_EQ(row.id(), QStringLiteral("command.openURL"));
    EXPECT_EQ(row.title(), QStringLiteral("Open https://example.com"));
    EXPECT_EQ(row.subtitle(), QStringLiteral("In your default browser"));
    EXPECT_EQ(row.symbol(), QStringLiteral("safari"));
    EXPECT_EQ(row.group(), QStringLiteral("Command"));
    EXPECT_EQ(row.scoreOffset(), 100000);
    EXPECT_FALSE(row.remembers());
    row.run()();
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.com"))});

    // Their services answer them, where this build has them.
    for (const char* query : {"volume 50", "brightness 20", "awake 2 hours", "port 3000", "share 8080",
                              "uninstall Some App", "hello", "file:///etc/passwd"})
        EXPECT_FALSE(source.answer(QString::fromUtf8(query))) << query;
}

TEST(OpenAddressSource, OpensOnlyWebAddresses)
{
    const struct {
        const char* address;
        bool opens;
    } cases[] = {
        {"https://example.com/a?b=c", true},
        {"HTTP://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,hi", false},
        {"ftp://example.com", false},
        {"https:///no-host", false},
    };
    for (const auto& c : cases) {
        int opens = 0;
        const QUrl address(QString::fromUtf8(c.address));
        EXPECT_EQ(OpenAddressSource::isWebAddress(address), c.opens) << c.address;
        OpenAddressSource::row(address, [&opens](const QUrl&) { ++opens; }).run()();
        EXPECT_EQ(opens, c.opens ? 1 : 0) << c.address;
    }
}
