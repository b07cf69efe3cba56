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
    EXPECT_EQ(X11WindowProperties::text(8, QByteArray("\0junk", 5)), QString()) << "a NUL first is an empty text";
    EXPECT_TRUE(X11WindowProperties::text(32, QByteArray("Inbox")).isEmpty());
    EXPECT_EQ(X11WindowProperties::frame({100, 100}, {400, 300}, {5, 5, 30, 5}), QRect(95, 70, 410, 335));
    EXPECT_EQ(X11WindowProperties::frame({100, 100}, {400, 300}, {5, 5, 4096, 5}), QRect(100, 100, 400, 300));
    EXPECT_EQ(X11WindowProperties::frame({600, 600}, {400, 300}, {512, 0, 0, 0}), QRect(88, 600, 912, 300))
        << "an extent of exactly the limit is kept";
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
        {"the largest 31-bit pid", 1, ids({0x400000, 2, 4, 0x7fffffff}), 0x7fffffff},
        {"after an id of another kind", 2, ids({0x400000, 1, 0, 0x400000, 2, 4, 77}), 77},
        {"a pid of zero", 1, ids({0x400000, 2, 4, 0}), std::nullopt},
        {"past the 31-bit range", 1, ids({0x400000, 2, 4, 0x80000000}), std::nullopt},
        {"a length past the reply", 1, ids({0x400000, 2, 400, 5}), std::nullopt},
        {"a length of no whole words", 1, ids({0x400000, 2, 3, 5}), std::nullopt},
        {"more ids counted than sent", 9, ids({0x400000, 1, 0}), std::nullopt},
        {"an id past the count", 1, ids({0x400000, 1, 0, 0x400000, 2, 4, 77}), std::nullopt},
        {"one word of another kind", 1, ids({0x400000, 1, 4, 99}), std::nullopt},
        {"a length of no whole words spoils what follows", 2, ids({0x400000, 1, 1}) + 'x' + ids({0x400000, 2, 4, 77}),
         std::nullopt},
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
        {"one of exactly the side as it is", iconImage(48, 48, green) + iconImage(64, 64, blue), {48, 48}, green},
        {"a big enough one before a small one", iconImage(64, 64, green) + iconImage(16, 16, red), {48, 48}, green},
        {"of two big enough the same size, the first", iconImage(64, 64, green) + iconImage(64, 64, blue), {48, 48},
         green},
        {"of two too small the same size, the first", iconImage(32, 32, red) + iconImage(32, 32, blue), {32, 32}, red},
        {"one wide at the side's height scaled down", iconImage(96, 48, blue), {48, 24}, blue},
        {"a long thin one is not big enough", iconImage(40, 40, red) + iconImage(96, 16, blue), {40, 40}, red},
        {"but scaled to fit when it is the biggest", iconImage(16, 16, red) + iconImage(96, 16, blue), {48, 8}, blue},
        {"a width of exactly the limit", iconImage(16, 16, red) + iconImage(1024, 1, blue), {48, 1}, blue},
        {"a height of exactly the limit", iconImage(16, 16, red) + iconImage(1, 1024, blue), {1, 48}, blue},
        {"one too narrow but too tall", iconImage(2, 544, blue), {1, 48}, blue},
        {"a bigger one scaled down", iconImage(16, 16, red) + iconImage(128, 64, blue), {48, 24}, blue},
        {"else the biggest", iconImage(16, 16, red) + iconImage(32, 32, halfBlue), {32, 32}, halfBlue},
        {"an image cut short ends the reading", iconImage(16, 16, red) + iconImage(64, 64, blue).first(100), {16, 16}, red},
        {"a side past the limit ends it", iconImage(16, 16, red) + QList<uint32_t>{2048, 1} + QList<uint32_t>(2048, blue),
         {16, 16}, red},
        {"an empty side ends it", iconImage(16, 16, red) + QList<uint32_t>{0, 5}, {16, 16}, red},
        {"nothing past an empty height is read", iconImage(16, 16, red) + QList<uint32_t>{5, 0} + iconImage(32, 32, blue),
         {16, 16}, red},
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

TEST(X11WindowProperties, AnIconsPlaceWithinWhatTheWireHolds)
{
    const auto at = [](int32_t x, int32_t y, uint32_t width, uint32_t height) {
        return QList<uint32_t>{uint32_t(x), uint32_t(y), width, height};
    };
    struct Case {
        const char* what;
        QList<uint32_t> words;
        std::optional<QRect> place;
    };
    const QList<Case> cases{
        {"a place", at(10, 20, 30, 40), QRect(10, 20, 30, 40)},
        {"the lowest corner", at(-32768, -32768, 1, 1), QRect(-32768, -32768, 1, 1)},
        {"the highest corner and sizes", at(32767, 32767, 65535, 65535), QRect(32767, 32767, 65535, 65535)},
        {"x below", at(-32769, 0, 1, 1), std::nullopt},
        {"x above", at(32768, 0, 1, 1), std::nullopt},
        {"y below", at(0, -32769, 1, 1), std::nullopt},
        {"y above", at(0, 32768, 1, 1), std::nullopt},
        {"no width", at(0, 0, 0, 1), std::nullopt},
        {"no height", at(0, 0, 1, 0), std::nullopt},
        {"width past 16 bits", at(0, 0, 65536, 1), std::nullopt},
        {"height past 16 bits", at(0, 0, 1, 65536), std::nullopt},
        {"three words", QList<uint32_t>{0, 0, 1}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(X11WindowProperties::iconPlace(c.words), c.place) << c.what;
}
