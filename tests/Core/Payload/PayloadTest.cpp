#include "Core/Payload/Payload.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

const QString digest = QStringLiteral("9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08");

Core::StoredImage image(const QString& fileName)
{
    return Core::StoredImage{fileName, 2048, 640, 480, digest};
}

std::optional<Core::Payload> decode(const char* json)
{
    return Core::Payload::fromJson(QJsonDocument::fromJson(json).object());
}

QByteArray compact(const Core::Payload& payload)
{
    return QJsonDocument(payload.toJson()).toJson(QJsonDocument::Compact);
}

} // namespace

TEST(Payload, DedupeKeysKeepTextExactImagesByDigestAndPathsInOrder)
{
    EXPECT_EQ(Core::Payload::text(QStringLiteral("hello")).dedupeKey(), QStringLiteral("text:hello"));
    EXPECT_NE(Core::Payload::text(QStringLiteral(" hello")).dedupeKey(), Core::Payload::text(QStringLiteral("hello")).dedupeKey());

    const Core::Payload first = Core::Payload::image(image(QStringLiteral("a.png")));
    const Core::Payload second = Core::Payload::image(image(QStringLiteral("b.png")));
    EXPECT_EQ(first.dedupeKey(), QStringLiteral("image:") + digest);
    EXPECT_EQ(first.dedupeKey(), second.dedupeKey());
    EXPECT_NE(first, second);

    const Core::Payload files = Core::Payload::files({{QStringLiteral("/home/a")}, {QStringLiteral("/home/b")}});
    EXPECT_EQ(files.dedupeKey(), QStringLiteral("files:/home/a") + QChar(u'\0') + QStringLiteral("/home/b"));
    EXPECT_NE(files.dedupeKey(), Core::Payload::files({{QStringLiteral("/home/b")}, {QStringLiteral("/home/a")}}).dedupeKey());
}

// Which texts are links is WebLink's; a payload only hands its text over.
TEST(Payload, LinkOnlyForTextThatIsOneWebAddress)
{
    EXPECT_EQ(Core::Payload::text(QStringLiteral(" https://example.com/a ")).link(), QUrl(QStringLiteral("https://example.com/a")));
    EXPECT_FALSE(Core::Payload::text(QStringLiteral("see https://example.com")).link());
    EXPECT_FALSE(Core::Payload::image(image(QStringLiteral("a.png"))).link());
    EXPECT_FALSE(Core::Payload::files({{QStringLiteral("https://example.com")}}).link());
}

TEST(Payload, JsonFormOfEachKindRoundTrips)
{
    const Core::Payload text = Core::Payload::text(QStringLiteral("line\nnext"));
    const Core::Payload picture = Core::Payload::image(image(digest + QStringLiteral(".png")));
    const Core::Payload files = Core::Payload::files({{QStringLiteral("/home/ann/a b.txt")}, {QStringLiteral("/tmp")}});
    for (const Core::Payload& payload : {text, picture, files})
        EXPECT_EQ(Core::Payload::fromJson(payload.toJson()), payload);

    EXPECT_EQ(compact(text), QByteArray(R"({"kind":"text","text":"line\nnext"})"));
    EXPECT_EQ(compact(files), QByteArray(R"({"files":[{"path":"/home/ann/a b.txt"},{"path":"/tmp"}],"kind":"files"})"));
    const QJsonObject stored = picture.toJson().value(QStringLiteral("image")).toObject();
    EXPECT_EQ(stored.keys(), (QStringList{"byteCount", "digest", "fileName", "pixelHeight", "pixelWidth"}));
    EXPECT_EQ(stored.value(QStringLiteral("pixelWidth")).toInteger(), 640);
}

TEST(Payload, DecodingFailsWhenTheKindOrItsKeyIsMissingOrMalformed)
{
    EXPECT_EQ(decode(R"({"kind":"text","text":"","image":5})"), Core::Payload::text(QString()));
    EXPECT_FALSE(decode(R"({"text":"hello"})"));
    EXPECT_FALSE(decode(R"({"kind":"Text","text":"hello"})"));
    EXPECT_FALSE(decode(R"({"kind":"text","text":5})"));
    EXPECT_FALSE(decode(R"({"kind":"image","text":"hello"})"));
    EXPECT_FALSE(decode(R"({"kind":"image","image":{"fileName":"a.png","byteCount":1,"pixelWidth":1,"digest":"d"}})"));
    EXPECT_FALSE(decode(R"({"kind":"image","image":{"fileName":"a.png","byteCount":1.5,"pixelWidth":1,"pixelHeight":1,"digest":"d"}})"));
    EXPECT_FALSE(decode(R"({"kind":"files","files":[{"path":"/a"},{}]})"));
    EXPECT_FALSE(decode(R"({"kind":"files","files":{"path":"/a"}})"));
    EXPECT_EQ(decode(R"({"kind":"files","files":[]})"), Core::Payload::files({}));
}
