#include "Features/NetworkInspector/ProxyRig.h"
#include "Platform/Network/Proxy/ProxyStream.h"

#include <gtest/gtest.h>

using namespace Features::NetworkInspector;
using Outcome = CapturedExchange::Outcome;
using Platform::ProxyStream;

namespace {

struct Relayed {
    std::shared_ptr<Platform::Fake::FakeProxyPeer> client;
    std::shared_ptr<Platform::Fake::FakeProxyPeer> origin;
};

// A request sent through the rig's proxy, its origin end at hand.
Relayed send(ProxyRig& rig, const QByteArray& request)
{
    Relayed relayed;
    relayed.client = rig.client(request);
    relayed.origin = rig.originPeer();
    return relayed;
}

} // namespace

TEST(ProxyRelays, RequestBodiesReachTheOriginWholeAndTheRecordKeepsTheirStart)
{
    ProxyRig rig;
    rig.start({ProxyRig::proxyPort, 1000, 8});
    // Whole with its head: sent in one piece, nothing more read, and what
    // follows it (the next request) not sent on with it.
    const QByteArray small("POST http://origin.test/ HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello");
    Relayed one = send(rig, small + "GET /after HTTP/1.1\r\n\r\n");
    EXPECT_EQ(one.origin->received(), "POST / HTTP/1.1\r\nContent-Length: 5\r\nHost: origin.test\r\n\r\nhello");
    EXPECT_EQ(rig.store.exchanges.last().requestBody, (CapturedBody{"hello", 5, BodyKind::text}));
    // Longer than the kept limit, in several reads.
    const QByteArray large(200000, 'x');
    Relayed two = send(rig, "POST http://origin.test/ HTTP/1.1\r\nContent-Length: 200000\r\n\r\n" + large.first(1000));
    two.client->write(large.sliced(1000));
    rig.run();
    EXPECT_TRUE(two.origin->received().endsWith(large));
    EXPECT_EQ(rig.store.exchanges.last().requestBody, (CapturedBody{"xxxxxxxx", 200000, BodyKind::text}));
    EXPECT_EQ(rig.sockets.heldBytes, 199000) << "past the kept start, the body passes unseen";
    // Chunked: relayed undecoded until its last chunk, the total growing; the
    // sizes are read, not held.
    Relayed three = send(rig, "POST http://origin.test/ HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n");
    EXPECT_EQ(rig.store.exchanges.last().requestBody.totalBytes, 10);
    three.client->write("0\r\n\r\nGET /after HTTP/1.1\r\n\r\n");
    rig.run();
    EXPECT_TRUE(three.origin->received().endsWith("5\r\nhello\r\n0\r\n\r\n"));
    EXPECT_EQ(rig.store.exchanges.last().requestBody.totalBytes, 15);
    EXPECT_EQ(rig.sockets.heldBytes, 199000);
    EXPECT_FALSE(three.client->isClosed()) << "the reply is still to come";
}

TEST(ProxyRelays, AClientThatEndsItsSendingAfterAWholeRequestStillGetsTheReply)
{
    ProxyRig rig;
    rig.start();
    Relayed relayed = send(rig, "GET http://origin.test/ HTTP/1.1\r\n\r\n");
    relayed.client->closeWrite();
    rig.run();
    EXPECT_FALSE(relayed.client->isClosed());
    relayed.origin->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi");
    rig.run();
    // It sends no further request, so the proxy closes, and says so.
    EXPECT_EQ(relayed.client->received(), "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nhi");
    EXPECT_TRUE(relayed.client->isClosed());
    EXPECT_EQ(rig.only().outcome, Outcome::completed());
    EXPECT_EQ(rig.only().statusCode, 200);
    // A connection that breaks ends the exchange at once.
    Relayed broken = send(rig, "GET http://origin.test/ HTTP/1.1\r\n\r\n");
    broken.client->reset();
    rig.run();
    EXPECT_TRUE(broken.origin->isClosed());
}

TEST(ProxyRelays, WhereEachReplyEndsAndWhatItsRecordHolds)
{
    const struct {
        const char* name;
        const char* method;
        QList<QByteArray> reads; // from the origin, in turn
        bool originCloses;
        int statusCode;
        QByteArray body;
        qint64 total;
        std::optional<QByteArray> relayed = {}; // none: every byte read
        // The origin sent more than the reply, and its connection is not kept.
        bool pastItsEnd = false;
    } cases[] = {
        {"length", "GET", {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello"}, false, 200, "hello", 5},
        {"length over reads", "GET", {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhe", "llo"}, false, 200, "hello", 5},
        {"head request", "HEAD", {"HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n"}, false, 200, "", 0},
        {"no content", "GET", {"HTTP/1.1 204 No Content\r\nContent-Length: 10\r\n\r\n"}, false, 204, "", 0},
        {"not modified", "GET", {"HTTP/1.1 304 Not Modified\r\nContent-Length: 10\r\n\r\n"}, false, 304, "", 0},
        {"chunked end split over reads", "GET",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r", "\n\r\n"}, false, 200,
         "5\r\nhello\r\n0\r\n\r\n", 15},
        {"chunk data that ends like the body", "GET",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n9\r\nabcd0\r\n\r\n", "\r\n0\r\n\r\n"}, false, 200,
         "9\r\nabcd0\r\n\r\n\r\n0\r\n\r\n", 19},
        {"bytes after the length", "GET", {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokHTTP/1.1 200 OK\r\n\r\n"},
         false, 200, "ok", 2, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", true},
        {"chunks with a length beside, which is dropped", "GET",
         {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\nextra"},
         false, 200, "5\r\nhello\r\n0\r\n\r\n", 15,
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", true},
        {"chunked with trailers", "GET",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n0\r\nX-Sum: 1\r\n\r\n"}, false, 200,
         "1\r\na\r\n0\r\nX-Sum: 1\r\n\r\n", 21},
        {"until the origin closes, which the client is told", "GET", {"HTTP/1.1 200 OK\r\n\r\nsome", " more"}, true,
         200, "some more", 9, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nsome more"},
        {"a last coding other than chunked, until the origin closes", "GET",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nConnection: close\r\n\r\n\x1f\x8b", "\x08"}, true, 200,
         "\x1f\x8b\x08", 3},
        {"shorter than announced", "GET", {"HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nshort"}, true, 200, "short", 5},
        {"interim replies first", "POST",
         {"HTTP/1.1 100 Continue\r\n\r\n", "HTTP/1.1 103 Early Hints\r\nLink: </a>\r\n\r\nHTTP/1.1 201 Created\r\n",
          "Content-Length: 2\r\n\r\nok"},
         false, 201, "ok", 2},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        ProxyRig rig;
        rig.start();
        Relayed relayed = send(rig, QByteArray(tried.method) + " http://origin.test/ HTTP/1.1\r\n\r\n");
        QByteArray all;
        for (qsizetype index = 0; index < tried.reads.size(); ++index) {
            EXPECT_FALSE(relayed.client->isEnded()) << "ended before read " << index;
            relayed.origin->write(tried.reads[index]);
            all += tried.reads[index];
            rig.run();
        }
        if (tried.originCloses) {
            EXPECT_FALSE(relayed.client->isEnded());
            relayed.origin->closeWrite();
            rig.run();
        }
        EXPECT_EQ(relayed.client->received(), tried.relayed.value_or(all));
        // A reply that ends by its framing leaves the client's connection for its next request.
        EXPECT_EQ(relayed.client->isEnded(), tried.originCloses);
        EXPECT_EQ(relayed.client->isClosed(), tried.originCloses);
        // Kept for the client's next request, as the client's is.
        EXPECT_EQ(relayed.origin->isClosed(), tried.originCloses || tried.pastItsEnd);
        const CapturedExchange& exchange = rig.only();
        EXPECT_EQ(exchange.outcome, Outcome::completed());
        EXPECT_EQ(exchange.statusCode, tried.statusCode);
        EXPECT_EQ(exchange.responseBody.data, tried.body);
        EXPECT_EQ(exchange.responseBody.totalBytes, tried.total);
    }
}

// A reply whose end cannot be told never reaches the client as it is: one
// that has none of it yet is answered 502 (its head was held back until it
// was whole), one that has its head is closed before the rest.
TEST(ProxyRelays, AReplyWhoseEndCannotBeToldIsAnswered502OrCutShort)
{
    const QString text("Tessary could not tell for certain where the reply ends, so it did not pass it on.");
    const QByteArray refused = ProxyRig::refusal("502 Bad Gateway", text);
    const QByteArray chunked("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
    const struct {
        const char* name;
        QList<QByteArray> reads;
        QByteArray relayed;
    } cases[] = {
        {"two lengths", {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\nhello!"}, refused},
        {"two lengths, the head in two reads", {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n", "Content-Length: 6\r\n\r\n"},
         refused},
        {"a list of two lengths", {"HTTP/1.1 200 OK\r\nContent-Length: 1, 50\r\n\r\nx"}, refused},
        {"a carriage return alone", {"HTTP/1.1 200 OK\r\nX-A: 1\rContent-Length: 2\r\n\r\nok"}, refused},
        {"a control character", {"HTTP/1.1 200 OK\r\nX-A: \x01\r\nContent-Length: 2\r\n\r\nok"}, refused},
        {"white space before a colon", {"HTTP/1.1 200 OK\r\nContent-Length : 2\r\n\r\nok"}, refused},
        {"a chunk size of 2^96 with the head", {chunked + "1000000000000000000000000\r\n"}, refused},
        {"a chunk size that is no number once the head has gone", {chunked + "2\r\nok\r\n", "-1\r\n"},
         chunked + "2\r\nok\r\n"},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        ProxyRig rig;
        rig.start();
        Relayed relayed = send(rig, "GET http://origin.test/ HTTP/1.1\r\n\r\n");
        for (const QByteArray& read : tried.reads) {
            relayed.origin->write(read);
            rig.run();
        }
        EXPECT_EQ(relayed.client->received(), tried.relayed);
        EXPECT_TRUE(relayed.client->isClosed());
        EXPECT_TRUE(relayed.origin->isClosed());
        EXPECT_EQ(rig.only().outcome, Outcome::failed(text));
        EXPECT_EQ(rig.only().statusCode, 200);
    }
}

// Only the one request goes on, and it ends where its coding says: a length
// that a chunked coding overrules is dropped, and what follows the last chunk
// never reaches the origin, which would take it for a request of its own.
TEST(ProxyRelays, AChunkedRequestGoesOnWithoutALengthBesideItAndEndsWithItsLastChunk)
{
    ProxyRig rig;
    rig.start();
    Relayed relayed = send(rig, "POST http://origin.test/ HTTP/1.1\r\nContent-Length: 4\r\nTransfer-Encoding: chunked"
                                "\r\n\r\n5\r\nhel");
    relayed.client->write("lo\r\n0\r\n\r\nGET /smuggled HTTP/1.1\r\nHost: origin.test\r\n\r\n");
    rig.run();
    EXPECT_EQ(relayed.origin->received(),
              "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\nHost: origin.test\r\n\r\n5\r\nhello\r\n0\r\n\r\n");
    EXPECT_EQ(rig.only().requestBody.totalBytes, 15);
    EXPECT_EQ(rig.only().requestHeaders.value("Content-Length"), "4") << "recorded as it came";
}

// Chunks that break once the head has gone: the origin gets no more, and the
// client is answered 400 unless the reply's head has reached it.
TEST(ProxyRelays, ARequestWhoseChunksBreakGoesNoFurther)
{
    const QString text("Tessary could not tell for certain where the request ends, so it did not pass it on.");
    const QByteArray start("POST http://origin.test/ HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n");
    const QByteArray replyHead("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n");
    for (const bool replied : {false, true}) {
        SCOPED_TRACE(replied ? "after the reply's head" : "before any reply");
        ProxyRig rig;
        rig.start();
        Relayed relayed = send(rig, start);
        if (replied) {
            relayed.origin->write(replyHead);
            rig.run();
        }
        relayed.client->write("zz\r\n");
        rig.run();
        EXPECT_EQ(relayed.origin->received(),
                  "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\nHost: origin.test\r\n\r\n2\r\nok\r\n");
        EXPECT_TRUE(relayed.origin->isClosed());
        EXPECT_TRUE(relayed.client->isClosed());
        // A reply that comes before the request has all gone ends the connection, and says so.
        const QByteArray closingHead("HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\n");
        EXPECT_EQ(relayed.client->received(), replied ? closingHead : ProxyRig::refusal("400 Bad Request", text));
        EXPECT_EQ(rig.only().outcome, Outcome::failed(text));
    }
}

TEST(ProxyRelays, ASwitchOfProtocolBecomesARelayBothWays)
{
    ProxyRig rig;
    rig.start();
    Relayed relayed = send(rig, "GET http://origin.test/chat HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n");
    const QByteArray switching("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n");
    relayed.origin->write(switching + "\x81\x02hi");
    rig.run();
    EXPECT_EQ(relayed.client->received(), switching + "\x81\x02hi");
    EXPECT_FALSE(relayed.client->isEnded());
    EXPECT_EQ(rig.only().statusCode, 101);
    relayed.client->write("\x81\x03hey");
    rig.run();
    EXPECT_TRUE(relayed.origin->received().endsWith("\x81\x03hey"));
    relayed.origin->write("\x81\x03bye");
    relayed.origin->closeWrite();
    rig.run();
    EXPECT_TRUE(relayed.client->received().endsWith("\x81\x03bye"));
    EXPECT_TRUE(relayed.client->isClosed());
    EXPECT_EQ(rig.only().outcome, Outcome::completed());
}

TEST(ProxyRelays, ALargeReplyIsRelayedWholeAndItsRecordKeepsAtMost16MiB)
{
    for (const qint64 maximum : {qint64(131072), qint64(1) << 40}) {
        SCOPED_TRACE(maximum);
        ProxyRig rig;
        rig.start({ProxyRig::proxyPort, 1000, maximum});
        const qint64 size = CapturedBody::largestKept + 100000;
        Relayed relayed = send(rig, "GET http://origin.test/ HTTP/1.1\r\n\r\n");
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
            + QByteArray::number(size) + "\r\n\r\n";
        relayed.origin->write(head + QByteArray(size, 'z'));
        rig.run();
        EXPECT_EQ(relayed.client->received().size(), head.size() + size);
        EXPECT_FALSE(relayed.origin->isClosed());
        EXPECT_FALSE(relayed.client->isEnded());
        EXPECT_EQ(rig.only().responseBody.data.size(), std::min(maximum, CapturedBody::largestKept));
        EXPECT_EQ(rig.only().responseBody.totalBytes, size);
        EXPECT_EQ(rig.only().responseBody.kind, BodyKind::binary);
    }
}

TEST(ProxyRelays, ReplyBytesPastWhatTheRecordKeepsPassUnseen)
{
    // The fake hands the proxy 64 KiB a read: `seenReads` of them are read
    // before the record has its prefix and the rest of the reply may pass unseen.
    const qint64 size = 300000;
    const QByteArray body = [&] {
        QByteArray bytes;
        for (qint64 line = 0; bytes.size() < size; ++line)
            bytes += QByteArray::number(line).rightJustified(9, '0') + '\n';
        return bytes.left(size);
    }();
    const struct {
        const char* name;
        qint64 keptLimit;
        QByteArray head;
        QByteArray body;
        bool originCloses;
        int seenReads; // -1: every byte is seen; -2: all but the rest of the first chunk
    } cases[] = {
        {"length", 8, "HTTP/1.1 200 OK\r\nContent-Length: 300000\r\n\r\n", body, false, 1},
        {"length, a larger record", 131072, "HTTP/1.1 200 OK\r\nContent-Length: 300000\r\n\r\n", body, false, 3},
        {"until the origin closes", 8, "HTTP/1.1 200 OK\r\n\r\n", body, true, 1},
        // One chunk's rest past the first read passes unseen; the end is read.
        {"chunked", 8, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
         "493e0\r\n" + body + "\r\n0\r\n\r\n", false, -2},
        {"chunked in pieces smaller than a read", 8, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
         "ea60\r\n" + body.first(60000) + "\r\nea60\r\n" + body.sliced(60000, 60000) + "\r\n0\r\n\r\n", false, -1},
        {"all kept", 1 << 20, "HTTP/1.1 200 OK\r\nContent-Length: 300000\r\n\r\n", body, false, -1},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        ProxyRig rig;
        rig.start({ProxyRig::proxyPort, 1000, tried.keptLimit});
        Relayed relayed = send(rig, "GET http://origin.test/ HTTP/1.1\r\n\r\n");
        const QByteArray reply = tried.head + tried.body;
        relayed.origin->write(reply);
        if (tried.originCloses)
            relayed.origin->closeWrite();
        rig.run();
        const QByteArray closing = tried.head.first(tried.head.size() - 2) + "Connection: close\r\n\r\n" + tried.body;
        EXPECT_EQ(relayed.client->received(), tried.originCloses ? closing : reply);
        EXPECT_EQ(relayed.client->isEnded(), tried.originCloses);
        const qint64 firstChunkRest = tried.body.indexOf("\r\n0\r\n") - (ProxyStream::largestRead - tried.head.size());
        const qint64 unseen = tried.seenReads == -1 ? 0
            : tried.seenReads == -2             ? firstChunkRest
                                                : reply.size() - tried.seenReads * ProxyStream::largestRead;
        EXPECT_EQ(rig.sockets.heldBytes, unseen);
        const CapturedExchange& exchange = rig.only();
        EXPECT_EQ(exchange.outcome, Outcome::completed());
        EXPECT_EQ(exchange.responseBody.data, tried.body.left(tried.keptLimit));
        EXPECT_EQ(exchange.responseBody.totalBytes, tried.body.size());
    }
}

TEST(ProxyRelays, CaptureSwitchedOffBeforeTheReplyEndsSendsNoCompletion)
{
    ProxyRig rig;
    rig.start();
    Relayed relayed = send(rig, "GET http://origin.test/ HTTP/1.1\r\n\r\n");
    rig.server().setCapturing(false);
    relayed.origin->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi");
    rig.run();
    EXPECT_TRUE(relayed.client->received().endsWith("hi"));
    EXPECT_EQ(rig.only().statusCode, std::nullopt);
    EXPECT_EQ(rig.updates, 0);
}
