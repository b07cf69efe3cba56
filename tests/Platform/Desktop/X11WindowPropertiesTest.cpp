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
