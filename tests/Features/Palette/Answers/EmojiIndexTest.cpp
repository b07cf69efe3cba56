#include "Features/Palette/Answers/EmojiIndex.h"

#include <gtest/gtest.h>

#include <unicode/uchar.h>

using Features::Palette::EmojiIndex;

namespace {

std::optional<EmojiIndex::Emoji> emojiEntryFor(char32_t codePoint)
{
    const QString alone = QString::fromUcs4(&codePoint, 1);
    for (const EmojiIndex::Emoji& emoji : EmojiIndex::all()) {
        if (emoji.character == alone || emoji.character == alone + QChar(0xFE0F))
            return emoji;
    }
    return std::nullopt;
}

} // namespace

TEST(EmojiIndex, RecognisesColonAndEmojiQueries)
{
    const struct {
        const char* text;
        std::optional<QString> term;
    } cases[] = {
        {":s", std::nullopt},
        {":sm", QStringLiteral("sm")},
        {": smile ", QStringLiteral("smile")},
        {"emoji heart", QStringLiteral("heart")},
        {"EMOJI heart", QStringLiteral("heart")},
        {"  emoji   red heart ", QStringLiteral("red heart")},
        {"emoji", std::nullopt},
        {"emoji ", std::nullopt},
        {"emojis heart", std::nullopt},
        {"heart", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EmojiIndex::query(QString::fromUtf8(c.text)), c.term) << c.text;
}

// Emoji_Presentation alone; text-default symbols in the two symbol blocks
// get U+FE0F; other text-default symbols and skin tones are left out.
TEST(EmojiIndex, OffersEmojiPresentationOnlyByTheSelectorRule)
{
    const auto watch = emojiEntryFor(0x231A);
    ASSERT_TRUE(watch);
    EXPECT_EQ(watch->character, QString(QChar(0x231A)));
    EXPECT_EQ(watch->name, QStringLiteral("watch"));

    const auto heart = emojiEntryFor(0x2764);
    ASSERT_TRUE(heart);
    EXPECT_EQ(heart->character, QString(QChar(0x2764)) + QChar(0xFE0F));

    EXPECT_FALSE(emojiEntryFor(0x2194)); // left right arrow: text style outside the symbol blocks
    EXPECT_FALSE(emojiEntryFor(0x1F3FB)); // a skin-tone modifier
    EXPECT_FALSE(emojiEntryFor(0x1F1E6)); // a regional indicator

    char32_t previous = 0;
    for (const EmojiIndex::Emoji& emoji : EmojiIndex::all()) {
        const QList<uint> points = emoji.character.toUcs4();
        ASSERT_FALSE(points.isEmpty());
        const UChar32 c = UChar32(points.first());
        EXPECT_TRUE(u_hasBinaryProperty(c, UCHAR_EMOJI)) << emoji.name.toStdString();
        EXPECT_FALSE(u_hasBinaryProperty(c, UCHAR_EMOJI_MODIFIER)) << emoji.name.toStdString();
        const bool selected = points.size() == 2;
        EXPECT_EQ(selected, !u_hasBinaryProperty(c, UCHAR_EMOJI_PRESENTATION)) << emoji.name.toStdString();
        if (selected) {
            EXPECT_EQ(points[1], 0xFE0Fu);
        }
        EXPECT_GT(char32_t(c), previous);
        previous = char32_t(c);
        EXPECT_EQ(emoji.name, emoji.name.toLower());
    }
}

TEST(EmojiIndex, RanksExactWordsAndShorterNamesFirst)
{
    const QList<EmojiIndex::Emoji> joy = EmojiIndex::search(QStringLiteral("joy"), 24);
    ASSERT_FALSE(joy.isEmpty());
    EXPECT_EQ(joy.first().name, QStringLiteral("face with tears of joy"));

    const QList<EmojiIndex::Emoji> redApple = EmojiIndex::search(QStringLiteral("Red  APP"), 24);
    ASSERT_FALSE(redApple.isEmpty());
    for (const EmojiIndex::Emoji& emoji : redApple) {
        const QStringList words = emoji.name.split(QLatin1Char(' '));
        const auto hasWordBeginning = [&](const char* prefix) {
            return std::any_of(words.begin(), words.end(), [&](const QString& w) { return w.startsWith(QLatin1String(prefix)); });
        };
        EXPECT_TRUE(hasWordBeginning("red") && hasWordBeginning("app")) << emoji.name.toStdString();
    }

    EXPECT_EQ(EmojiIndex::search(QStringLiteral("face"), 24).size(), 24);
    EXPECT_EQ(EmojiIndex::search(QStringLiteral("face"), 3).size(), 3);
    EXPECT_TRUE(EmojiIndex::search(QStringLiteral("   "), 24).isEmpty());
    EXPECT_TRUE(EmojiIndex::search(QStringLiteral("heart qqqq"), 24).isEmpty());
}
