#include "Platform/Desktop/X11WindowProperties.h"

#include <gtest/gtest.h>

using Platform::Linux::X11WindowProperties;

TEST(X11WindowProperties, WordsTextAndFramesOfWhatClientsWrote)
{
    const QByteArray words("\x01\x00\x00\x00\x02\x00\x00\x00\x03", 9);
    EXPECT_EQ(X11WindowProperties::words(32, words), (QList<uint32_t>{1, 2})) << "a partial word is dropped";
    EXPECT_TRUE(X11WindowProperties::words(8, words).isEmpty());
    EXPECT_EQ(X11WindowProperties::text(8, QByteArray("Inbox\0junk", 10)), "Inbox");
    EXPECT_EQ(X11WindowProperties::text(8, QByteArray("Caf\xc3\xa9")), QStringLiteral("Café"));
    EXPECT_TRUE(X11WindowProperties::text(32, QByteArray("Inbox")).isEmpty());
    EXPECT_EQ(X11WindowProperties::frame({100, 100}, {400, 300}, {5, 5, 30, 5}), QRect(95, 70, 410, 335));
    EXPECT_EQ(X11WindowProperties::frame({100, 100}, {400, 300}, {5, 5, 4096, 5}), QRect(100, 100, 400, 300));
    EXPECT_EQ(X11WindowProperties::frame({100, 100}, {400, 300}, {5, 5}), QRect(100, 100, 400, 300));
}

TEST(X11WindowProperties, TheClientsPidFromItsResourceIds)
{
    // Each id: client, mask, byte length, then its words.
    const auto ids = [](std::initializer_list<uint32_t> words) {
        return QByteArray(reinterpret_cast<const char*>(std::data(words)), qsizetype(words.size() * 4));
    };
    struct Case {
        const char* name;
        uint32_t count;
        QByteArray bytes;
        std::optional<qint32> pid;
    };
    const std::vector<Case> cases{
        {"the local pid", 1, ids({0x400000, 2, 4, 4242}), 4242},
        {"after an id of another kind", 2, ids({0x400000, 1, 0, 0x400000, 2, 4, 77}), 77},
        {"a pid of zero", 1, ids({0x400000, 2, 4, 0}), std::nullopt},
        {"past the 31-bit range", 1, ids({0x400000, 2, 4, 0x80000000}), std::nullopt},
        {"a length past the reply", 1, ids({0x400000, 2, 400, 5}), std::nullopt},
        {"a length of no whole words", 1, ids({0x400000, 2, 3, 5}), std::nullopt},
        {"more ids counted than sent", 9, ids({0x400000, 1, 0}), std::nullopt},
        {"nothing", 0, {}, std::nullopt},
    };
    for (const Case& test : cases)
        EXPECT_EQ(X11WindowProperties::clientPid(test.count, test.bytes), test.pid) << test.name;
}
