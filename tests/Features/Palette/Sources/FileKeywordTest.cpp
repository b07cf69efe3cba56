#include "Features/Palette/Sources/FileKeyword.h"

#include <gtest/gtest.h>

using Features::Palette::FileKeyword;
using KeywordKind = FileKeyword::Kind;

namespace {

struct KeywordCase {
    const char* text;
    std::optional<KeywordKind> kind;
    const char* payload = "";
};

} // namespace

TEST(FileKeywordParse, ReadsTheKeywordGrammar)
{
    const KeywordCase cases[] = {
        {"tags", KeywordKind::tags},
        {"TAGS", KeywordKind::tags},
        {"tag", KeywordKind::tags},
        {"tag   ", KeywordKind::tags},
        {"tag w", KeywordKind::tagged, "w"},
        {"tags Work", KeywordKind::tagged, "Work"},
        {"open r", std::nullopt},
        {"open re", KeywordKind::open, "re"},
        {"Open Quarterly Report ", KeywordKind::open, "Quarterly Report"},
        {"OPEN notes", KeywordKind::open, "notes"},
        {"   find notes", KeywordKind::find, "notes"},
        {"\tfind notes", std::nullopt},
        {"open *?", std::nullopt},
        {"open my\"file", KeywordKind::open, "myfile"},
        {"in budget figures", KeywordKind::contents, "budget figures"},
        {"in x", std::nullopt},
        {"search notes", std::nullopt},
        {"open", std::nullopt},
        {"opennotes", std::nullopt},
        {"", std::nullopt},
    };
    for (const KeywordCase& example : cases) {
        const auto parsed = FileKeyword::parse(QString::fromUtf8(example.text));
        ASSERT_EQ(parsed.has_value(), example.kind.has_value()) << example.text;
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->kind(), *example.kind) << example.text;
        EXPECT_EQ(parsed->payload(), QString::fromUtf8(example.payload)) << example.text;
    }
}

TEST(FileKeywordParse, MakesTheIndexQueryOfEachKind)
{
    const QString home = QStringLiteral("/home/ann");
    const auto open = FileKeyword::parse(QStringLiteral("open report"))->metadataQuery(home);
    EXPECT_EQ(open.kind, Platform::MetadataQuery::Kind::name);
    EXPECT_EQ(open.text, QStringLiteral("report"));
    EXPECT_TRUE(open.excludesApplications);
    EXPECT_EQ(open.scope, home);

    const auto contents = FileKeyword::parse(QStringLiteral("in budget  figures"))->metadataQuery(home);
    EXPECT_EQ(contents.kind, Platform::MetadataQuery::Kind::contents);
    EXPECT_EQ(contents.words, (QStringList{"budget", "figures"}));

    const auto tagged = FileKeyword::parse(QStringLiteral("tag wo"))->metadataQuery(home);
    EXPECT_EQ(tagged.kind, Platform::MetadataQuery::Kind::tagged);
    EXPECT_EQ(tagged.text, QStringLiteral("wo"));

    const auto tags = FileKeyword::parse(QStringLiteral("tags"))->metadataQuery(home);
    EXPECT_EQ(tags.kind, Platform::MetadataQuery::Kind::tags);
    EXPECT_FALSE(tags.wantsLastUse);
}
