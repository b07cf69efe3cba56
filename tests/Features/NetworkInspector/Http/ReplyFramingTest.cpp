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
        // Every 1xx but 101 is interim, whatever it says of a body.
        {"a 104 and a 199 first", false,
         {"HTTP/1.1 104 Upload Resumption Supported\r\n\r\n", "HTTP/1.1 199 Odd\r\nContent-Length: 3\r\n\r\n",
          threeBytes + "abc"},
         {Step::more, Step::more, Step::complete}, 200},
        {"a 100 first", false, {"HTTP/1.1 100 Continue\r\n\r\n", threeBytes + "abc"}, {Step::more, Step::complete},
         200},
        {"a 102 and a 103 first", false,
         {"HTTP/1.1 102 Processing\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n", threeBytes + "abc"},
         {Step::more, Step::complete}, 200},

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

    ReplyFraming faultyInterim(false, 1000);
    EXPECT_EQ(faultyInterim.take("HTTP/1.1 103 Early Hints\r\nLink: </a>\rX: 1\r\n\r\n" + threeBytes + "abc"), Step::refused);
    EXPECT_TRUE(faultyInterim.passing().isEmpty());
    EXPECT_FALSE(faultyInterim.finalHeadPassed());

    ReplyFraming notHttp(false, 1000);
    EXPECT_EQ(notHttp.take("SSH-2.0-OpenSSH\r\n"), Step::more);
    EXPECT_TRUE(notHttp.passing().isEmpty());
    EXPECT_EQ(notHttp.take({}, true), Step::more);
    EXPECT_EQ(notHttp.passing().toByteArray(), "SSH-2.0-OpenSSH\r\n");
}

// A 101 is the one 1xx that ends the replies, and only for a request that
// offered the protocol it names (RFC 9110 §7.8): to any other it is a bad
// reply, or an origin could take the client's connection over.
TEST(ReplyFraming, SwitchesProtocolsOnlyToOneTheRequestOffered)
{
    const QByteArray switching("HTTP/1.1 101 Switching Protocols\r\nConnection: Upgrade\r\n");
    const struct {
        const char* name;
        QStringList offered;
        QByteArray upgrade; // the 101's Upgrade lines
        Step step;
    } cases[] = {
        {"offered", {"websocket"}, "Upgrade: websocket\r\n", Step::upgraded},
        {"offered in another case", {"WebSocket"}, "Upgrade: websocket\r\n", Step::upgraded},
        {"one of those offered", {"h2c", "websocket"}, "Upgrade: websocket\r\n", Step::upgraded},
        {"a version of one offered", {"foo/2"}, "Upgrade: foo\r\n", Step::upgraded},
        {"nothing offered", {}, "Upgrade: websocket\r\n", Step::refused},
        {"another protocol", {"websocket"}, "Upgrade: h2c\r\n", Step::refused},
        {"one more than offered", {"websocket"}, "Upgrade: websocket, h2c\r\n", Step::refused},
        {"no protocol named", {"websocket"}, "", Step::refused},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        ReplyFraming framing(false, 1000, tried.offered);
        const QByteArray head = switching + tried.upgrade + "\r\n";
        EXPECT_EQ(framing.take(head + "\x81\x02hi"), tried.step);
        if (tried.step == Step::upgraded) {
            EXPECT_EQ(framing.passing().toByteArray(), head + "\x81\x02hi") << "the switch passes as it came";
            EXPECT_TRUE(framing.finalHeadPassed());
        } else {
            EXPECT_EQ(framing.fault(), ReplyFraming::Fault::unaskedSwitch);
            EXPECT_TRUE(framing.passing().isEmpty());
            EXPECT_FALSE(framing.finalHeadPassed()) << "the client can still be answered";
        }
    }
}

// Every head goes on without the origin's hop-by-hop fields; the final one
// without a length its coding overrules, saying close once where the
// client's connection ends after it.
TEST(ReplyFraming, HeadsGoOnWithoutTheOriginsHopByHopFields)
{
    const QByteArray zipped(12, 'z');
    const struct {
        const char* name;
        QByteArray reply;
        QByteArray passed;
        bool keepsAlive;
    } cases[] = {
        {"the hop's fields", "HTTP/1.1 200 OK\r\nConnection: keep-alive, X-Hop\r\nX-Hop: 1\r\nKeep-Alive: timeout=5\r\n"
                             "Content-Length: 2\r\n\r\nok",
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", true},
        {"an HTTP/1.0 origin keeping it", "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 2\r\n\r\nok",
         "HTTP/1.0 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok", false},
        {"a close said once", "HTTP/1.1 200 OK\r\nConnection: close\r\nConnection: close\r\nContent-Length: 2\r\n\r\nok",
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok", false},
        {"a coding with a length beside",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nContent-Length: 4\r\n\r\n" + zipped,
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nConnection: close\r\n\r\n" + zipped, false},
        {"a Connection naming the length", "HTTP/1.1 200 OK\r\nConnection: Content-Length\r\nContent-Length: 2\r\n\r\nok",
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", true},
        {"an interim head's", "HTTP/1.1 103 Early Hints\r\nLink: </a>\r\nKeep-Alive: 5\r\n\r\n" + threeBytes + "abc",
         "HTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\n" + threeBytes + "abc", true},
        {"an interim head with a coding and a length",
         "HTTP/1.1 100 Continue\r\nTransfer-Encoding: chunked\r\nContent-Length: 2\r\n\r\n" + threeBytes + "abc",
         "HTTP/1.1 100 Continue\r\nTransfer-Encoding: chunked\r\n\r\n" + threeBytes + "abc", true},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        ReplyFraming framing(false, 1000);
        framing.take(tried.reply, true);
        EXPECT_EQ(framing.passing().toByteArray(), tried.passed);
        EXPECT_EQ(framing.keepsAlive(), tried.keepsAlive);
    }
}

// The 100 an upload waits for comes before the request has all gone; only a
// final reply that does ends the client's connection. Bytes past the end
// leave the client's connection kept, not the origin's.
TEST(ReplyFraming, OnlyAFinalReplyBeforeTheRequestHasGoneEndsTheConnection)
{
    ReplyFraming upload(false, 1000);
    upload.requestStillComing(true);
    EXPECT_EQ(upload.take("HTTP/1.1 100 Continue\r\n\r\n"), Step::more);
    upload.requestStillComing(false);
    EXPECT_EQ(upload.take(threeBytes + "abc"), Step::complete);
    EXPECT_TRUE(upload.keepsAlive());

    ReplyFraming early(false, 1000);
    early.requestStillComing(true);
    EXPECT_EQ(early.take("HTTP/1.1 413 Too Large\r\nContent-Length: 0\r\n\r\n"), Step::complete);
    EXPECT_FALSE(early.keepsAlive());
    EXPECT_TRUE(early.passing().toByteArray().endsWith("Connection: close\r\n\r\n"));

    ReplyFraming more(false, 1000);
    EXPECT_EQ(more.take(threeBytes + "abcHTTP/1.1 200 OK\r\n"), Step::complete);
    EXPECT_TRUE(more.keepsAlive());
    EXPECT_TRUE(more.readPastItsEnd());
    EXPECT_EQ(more.passing().toByteArray(), threeBytes + "abc");
}
