#include "Features/Docker/DockerQuery.h"

#include <gtest/gtest.h>

using Features::Docker::DockerContainer;
using Features::Docker::DockerQuery;

TEST(DockerQuery, FilterTakesTheWordsAfterTheKeywordOnly)
{
    const std::pair<const char*, std::optional<const char*>> cases[] = {
        {"  Docker web \t", "web"}, {"docker", ""}, {"docker ", ""}, {"dockerfile", std::nullopt},
        {"doc", std::nullopt},      {"docker api db", "api db"}, {"\tDOCKER\tweb", std::nullopt}, {"run docker", std::nullopt},
    };
    for (const auto& [query, expected] : cases) {
        const std::optional<QString> filter = DockerQuery::filter(QString::fromLatin1(query));
        EXPECT_EQ(filter, expected ? std::optional(QString::fromLatin1(*expected)) : std::nullopt) << query;
    }
}

TEST(DockerQuery, MatchesEveryWordInNameImageOrProjectInAnyCase)
{
    const QList<DockerContainer> containers{
        {QStringLiteral("1"), QStringLiteral("api-web"), QStringLiteral("nginx"), QStringLiteral("running"),
         QStringLiteral("Up 2 hours"), QStringLiteral("8080"), QStringLiteral("shop")},
        {QStringLiteral("2"), QStringLiteral("API"), QStringLiteral("postgres:16-db"), QStringLiteral("exited")},
        {QStringLiteral("3"), QStringLiteral("cache"), QStringLiteral("redis"), {}, {}, {}, QStringLiteral("apidb")},
    };
    const auto names = [](const QList<DockerContainer>& kept) {
        QStringList result;
        for (const DockerContainer& container : kept)
            result << container.name;
        return result;
    };
    EXPECT_EQ(DockerQuery::matching(containers, {}), containers);
    EXPECT_EQ(names(DockerQuery::matching(containers, QStringLiteral("api DB"))),
              (QStringList{QStringLiteral("API"), QStringLiteral("cache")}));
    EXPECT_EQ(names(DockerQuery::matching(containers, QStringLiteral("shop"))), QStringList{QStringLiteral("api-web")});
    // Status and ports are not searched, nor the id.
    EXPECT_TRUE(DockerQuery::matching(containers, QStringLiteral("hours")).isEmpty());
    EXPECT_TRUE(DockerQuery::matching(containers, QStringLiteral("8080")).isEmpty());
}
