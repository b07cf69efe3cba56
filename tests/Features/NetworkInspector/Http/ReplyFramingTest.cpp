#include "Features/NetworkInspector/Http/ReplyFraming.h"
#include "Platform/Network/Proxy/ProxyStream.h"

#include <gtest/gtest.h>

using Features::NetworkInspector::ReplyFraming;
using Step = ReplyFraming::Step;

namespace {

constexpr qint64 largestRead = Platform::ProxyStream::largestRead;

const QByteArray threeBytes("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n");

} // namespace

TEST(ReplyFraming, EndsWhereTheFinalHeadSays)
{
    const struct {
        const char* name;
        bool headRequest;
        QList<QByteArray> pieces;
        QList<Step> steps;
        int code;
    } cases[] = {
        {"a length, all at once", false, {threeBytes + "abc"}, {Step::complete}, 200},
        {"a length, all but its last byte with the head", false, {threeBytes + "ab", "c"},
         {Step::more, Step::complete}, 200},
        {"a length, the body after the head", false, {threeBytes, "ab", "c"},
         {Step::more, Step::more, Step::complete}, 200},
        {"a length of 0", false, {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"}, {Step::complete}, 200},
        {"the answer to a HEAD", true, {threeBytes}, {Step::complete}, 200},
        {"a 204", false, {"HTTP/1.1 204 No Content\r\n\r\n"}, {Step::complete}, 204},
        {"a 304 with the length the body would have", false,
         {"HTTP/1.1 304 Not Modified\r\nContent-Length: 3\r\n\r\n"}, {Step::complete}, 304},
        {"a 1xx that is no interim reply", false, {"HTTP/1.1 199 Odd\r\nContent-Length: 3\r\n\r\n"},
         {Step::complete}, 199},
        {"a 100 first", false, {"HTTP/1.1 100 Continue\r\n\r\n", threeBytes + "abc"}, {Step::more, Step::complete},
         200},
        {"a 102 and a 103 first", false,
         {"HTTP/1.1 102 Processing\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n", threeBytes + "abc"},
         {Step::more, Step::complete}, 200},
        {"a switch of protocols", false, {"HTTP/1.1 101 Switching Protocols\r\n\r\n"}, {Step::upgraded}, 101},
        {"chunks after the head", false,
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", "3\r\nabc\r\n", "0\r\n\r\n"},
         {Step::more, Step::more, Step::complete}, 200},
        {"neither length nor chunks: until the origin closes", false, {"HTTP/1.1 200 OK\r\n\r\n", "0\r\n\r\n"},
         {Step::more, Step::more}, 200},
    };
    for (const auto& tried : cases) {
        ReplyFraming framing(tried.headRequest, 1000);
        QList<Step> steps;
        for (const QByteArray& piece : tried.pieces)
            steps.append(framing.take(piece));
        EXPECT_EQ(steps, tried.steps) << tried.name;
        ASSERT_TRUE(framing.head()) << tried.name;
        EXPECT_EQ(framing.head()->statusLine.code, tried.code) << tried.name;
    }
}

TEST(ReplyFraming, KeepsTheFirstBodyBytesThenLetsTheRestPassUnseen)
{
    ReplyFraming framing(false, 10);
    const QByteArray head("HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n");
    EXPECT_EQ(framing.take(head.chopped(1)), Step::more);
    EXPECT_TRUE(framing.keptBody().isEmpty()) << "a head is no body";
    EXPECT_EQ(framing.take("\nabcde"), Step::more);
    EXPECT_EQ(framing.unseenRoom(), std::nullopt) << "the record keeps more";
    EXPECT_EQ(framing.take("fghij"), Step::more);
    EXPECT_EQ(framing.unseenRoom(), 2);
    EXPECT_EQ(framing.passed(1), Step::more);
    EXPECT_EQ(framing.unseenRoom(), 1);
    EXPECT_EQ(framing.passed(1), Step::complete);
    EXPECT_EQ(framing.unseenRoom(), std::nullopt);
    EXPECT_EQ(framing.keptBody().toByteArray(), "abcdefghij");
    EXPECT_EQ(framing.bodyTotal(), 12);
}

// Of a chunk, what one read would take anyway is read, not held.
TEST(ReplyFraming, LetsAChunkPassUnseenOnlyWhenItIsLongerThanARead)
{
    const struct {
        const char* size;
        std::optional<qint64> room;
    } cases[] = {{"10000", std::nullopt}, {"10001", largestRead + 1}};
    for (const auto& tried : cases) {
        ReplyFraming framing(false, 0);
        framing.take("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n");
        EXPECT_EQ(framing.unseenRoom(), std::nullopt) << "nothing passes before the head is read";
        framing.take("\r\n" + QByteArray(tried.size) + "\r\n");
        EXPECT_EQ(framing.unseenRoom(), tried.room) << tried.size;
    }
}

// One read past the limit is kept, whatever of it the head took.
TEST(ReplyFraming, AHeadLongerThanAReadLeavesLessOfTheBodyKept)
{
    const QByteArray start("HTTP/1.1 200 OK\r\nContent-Length: 100\r\nX-Long: ");
    const QByteArray head = start + QByteArray(largestRead - start.size(), 'x') + "\r\n\r\n";
    ReplyFraming framing(false, 10);
    EXPECT_EQ(framing.take(head + "abcdef"), Step::more);
    EXPECT_EQ(framing.unseenRoom(), 94);
    EXPECT_EQ(framing.take("g"), Step::more);
    EXPECT_EQ(framing.keptBody().toByteArray(), "abcdef");
    EXPECT_EQ(framing.bodyTotal(), 7);
}

// The final head waits until it is whole and sound, so that a refused reply
// can still be answered; interim heads pass as they come, and bytes that
// never make a head pass once no head is looked for.
TEST(ReplyFraming, PassesTheFinalHeadOnlyOnceItSaysWhereTheReplyEnds)
{
    ReplyFraming framing(false, 1000);
    EXPECT_EQ(framing.take("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n"), Step::more);
    EXPECT_EQ(framing.passing().toByteArray(), "HTTP/1.1 100 Continue\r\n\r\n");
    EXPECT_EQ(framing.take("\r\nokHTTP/1.1 200 OK\r\n"), Step::complete);
    EXPECT_EQ(framing.passing().toByteArray(), "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    EXPECT_EQ(framing.bodyTotal(), 2);

    ReplyFraming twoLengths(false, 1000);
    EXPECT_EQ(twoLengths.take("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n"), Step::more);
    EXPECT_EQ(twoLengths.take("Content-Length: 3\r\n\r\nok"), Step::refused);
    EXPECT_FALSE(twoLengths.finalHeadPassed());

    ReplyFraming brokenChunk(false, 1000);
    EXPECT_EQ(brokenChunk.take("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n"), Step::more);
    EXPECT_EQ(brokenChunk.take("-1\r\n"), Step::refused);
    EXPECT_TRUE(brokenChunk.finalHeadPassed());

    ReplyFraming notHttp(false, 1000);
    EXPECT_EQ(notHttp.take("SSH-2.0-OpenSSH\r\n"), Step::more);
    EXPECT_TRUE(notHttp.passing().isEmpty());
    EXPECT_EQ(notHttp.take({}, true), Step::more);
    EXPECT_EQ(notHttp.passing().toByteArray(), "SSH-2.0-OpenSSH\r\n");
}
