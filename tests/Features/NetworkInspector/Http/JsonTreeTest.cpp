#include "Features/NetworkInspector/Http/JsonTree.h"

#include "Base/Text/JsonFormatter.h"

#include <gtest/gtest.h>

using namespace Features::NetworkInspector;
using Base::JsonValue;

namespace {

JsonValue treeDocument(const char* text)
{
    return std::get<JsonValue>(Base::JsonFormatter::parse(QByteArrayView(text)));
}

// "path depth summary" per row, with "+" for an open container and "-" for a closed one.
QStringList treeLines(const QList<JsonTree::Row>& rows)
{
    QStringList out;
    for (const auto& row : rows)
        out.append(row.label + u' ' + row.path + u' ' + QString::number(row.depth) + u' ' + row.summary
                   + (row.isContainer ? (row.isOpen ? QStringLiteral(" +") : QStringLiteral(" -")) : QString()));
    return out;
}

} // namespace

TEST(JsonTree, Paths)
{
    const struct {
        const char* parent;
        const char* key;
        const char* path;
    } cases[] = {
        {"", "user", "user"},
        {"user", "id", "user.id"},
        {"", "_a$1", "_a$1"},
        {"", "$", "$"},
        {"a", "1st", "a[\"1st\"]"},
        {"", "two words", "[\"two words\"]"},
        {"x", "a-b", "x[\"a-b\"]"},
        {"", "", "[\"\"]"},
        {"", "имя", "имя"},
        {"a", "x\\\"y", "a[\"x\\\\\\\"y\"]"},
    };
    for (const auto& tried : cases)
        EXPECT_EQ(JsonTree::join(QString::fromUtf8(tried.parent), QString::fromUtf8(tried.key)),
                  QString::fromUtf8(tried.path))
            << tried.key;
}

TEST(JsonTree, RowsUnderClosedPaths)
{
    const JsonValue root = treeDocument(R"({"user":{"id":7,"tags":["a"],"none":{}},"list":[1,true,null],"e":[]})");
    EXPECT_EQ(treeLines(JsonTree::rows(root, {})),
              (QStringList{"user user 0 {3 keys} +", "id user.id 1 7", "tags user.tags 1 [1 item] +",
                           "[0] user.tags[0] 2 \"a\"", "none user.none 1 {0 keys} +", "list list 0 [3 items] +",
                           "[0] list[0] 1 1", "[1] list[1] 1 true", "[2] list[2] 1 null", "e e 0 [0 items] +"}));

    QSet<QString> collapsed = JsonTree::containerPaths(root);
    EXPECT_EQ(collapsed, (QSet<QString>{"user", "user.tags", "user.none", "list", "e"}));
    collapsed.remove("user");
    collapsed.insert("nowhere");
    EXPECT_EQ(treeLines(JsonTree::rows(root, collapsed)),
              (QStringList{"user user 0 {3 keys} +", "id user.id 1 7", "tags user.tags 1 [1 item] -",
                           "none user.none 1 {0 keys} -", "list list 0 [3 items] -", "e e 0 [0 items] -"}));

    for (const char* scalarOrEmpty : {"\"s\"", "1.50", "false", "null", "{}", "[]"})
        EXPECT_TRUE(JsonTree::rows(treeDocument(scalarOrEmpty), {}).isEmpty()) << scalarOrEmpty;
    EXPECT_EQ(treeLines(JsonTree::rows(treeDocument("[{\"k\":1.50}]"), {})),
              (QStringList{"[0] [0] 0 {1 key} +", "k [0].k 1 1.50"}));

    // A repeated key names one path: both open and close together.
    const JsonValue twice = treeDocument(R"({"a":{"x":1},"a":{"y":2}})");
    EXPECT_EQ(treeLines(JsonTree::rows(twice, {"a"})), (QStringList{"a a 0 {1 key} -", "a a 0 {1 key} -"}));
}

TEST(JsonTree, SearchFindsKeysAndScalarsInDocumentOrder)
{
    const JsonValue root = treeDocument(R"({"Name":"Ann","inner":{"name":"B","n":{"x":1}},"ids":[10,"Q"],"nameless":{}})");
    const struct {
        const char* query;
        QStringList paths;
    } cases[] = {
        {"NAME", {"Name", "inner.name", "nameless"}},
        {"\"", {"Name", "inner.name", "ids[1]"}},
        {"[1]", {"ids[1]"}},
        {"keys", {}},
        {"x", {"inner.n.x"}},
        {"1", {"inner.n.x", "ids[0]", "ids[1]"}},
        {" ", {}},
    };
    for (const auto& tried : cases) {
        QStringList paths;
        for (const auto& row : JsonTree::search(root, QString::fromUtf8(tried.query))) {
            EXPECT_EQ(row.depth, 0);
            EXPECT_FALSE(row.isOpen);
            EXPECT_EQ(row.label, row.path);
            paths.append(row.path);
        }
        EXPECT_EQ(paths, tried.paths) << tried.query;
    }
}

TEST(JsonTree, ValueTexts)
{
    const JsonValue root = treeDocument(R"({"s":"a \"q\"","o":{"k":[1]}})");
    const auto rows = JsonTree::rows(root, {});
    EXPECT_EQ(JsonTree::valueText(rows[0].value), "a \"q\"");
    EXPECT_EQ(rows[0].summary, "\"a \"q\"\"");
    EXPECT_EQ(JsonTree::valueText(rows[1].value), "{\n  \"k\": [\n    1\n  ]\n}");
    EXPECT_EQ(rows[1].identity(), "o");
}
