#include "Platform/Desktop/Windows/X11WindowProperties.h"

#include <QImage>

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

namespace {

// A _NET_WM_ICON image of `width` × `height` in one colour.
QList<uint32_t> iconImage(uint32_t width, uint32_t height, uint32_t argb)
{
    QList<uint32_t> words{width, height};
    words.append(QList<uint32_t>(qsizetype(width) * height, argb));
    return words;
}

} // namespace

TEST(X11WindowProperties, TheBestSizedIconOfAWindowsIconProperty)
{
    const uint32_t red = 0xffff0000, green = 0xff00ff00, blue = 0xff0000ff, halfBlue = 0x800000ff;
    struct Case {
        const char* what;
        QList<uint32_t> words;
        QSize size;
        uint32_t pixel;
    };
    const QList<Case> cases{
        {"the smallest that is big enough", iconImage(16, 16, red) + iconImage(128, 128, blue) + iconImage(64, 64, green),
         {48, 48}, green},
        {"a bigger one scaled down", iconImage(16, 16, red) + iconImage(128, 64, blue), {48, 24}, blue},
        {"else the biggest", iconImage(16, 16, red) + iconImage(32, 32, halfBlue), {32, 32}, halfBlue},
        {"an image cut short ends the reading", iconImage(16, 16, red) + iconImage(64, 64, blue).first(100), {16, 16}, red},
        {"a side past the limit ends it", iconImage(16, 16, red) + QList<uint32_t>{2048, 1} + QList<uint32_t>(2048, blue),
         {16, 16}, red},
        {"an empty side ends it", iconImage(16, 16, red) + QList<uint32_t>{0, 5}, {16, 16}, red},
        {"nothing whole", QList<uint32_t>{4, 4, red}, {0, 0}, 0},
        {"nothing at all", {}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QImage icon = X11WindowProperties::icon(c.words, 48);
        EXPECT_EQ(icon.size(), c.size);
        if (!icon.isNull()) {
            EXPECT_EQ(icon.pixel(icon.width() / 2, icon.height() / 2), c.pixel) << "unpremultiplied ARGB as written";
        }
    }
}
