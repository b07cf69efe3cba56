#include "Features/NetworkInspector/Http/ChunkParser.h"

#include <QByteArray>

#include <gtest/gtest.h>

using Features::NetworkInspector::ChunkParser;

namespace {

// Where the body ends when fed in pieces cut at `cuts`, counted from the
// start of all of it; -1 when it does not end.
qsizetype endWhenFed(const QByteArray& bytes, const QList<qsizetype>& cuts, ChunkParser& parser)
{
    qsizetype from = 0;
    QList<qsizetype> ends = cuts;
    ends.append(bytes.size());
    for (qsizetype to : ends) {
        if (const auto end = parser.feed(QByteArrayView(bytes).sliced(from, to - from)))
            return from + *end;
        from = to;
    }
    return -1;
}

} // namespace

TEST(ChunkParser, FindsTheEndOfTheBodyWhereverItIsCut)
{
    const struct {
        const char* name;
        QByteArray body;
        qsizetype end; // -1: not over yet
        bool malformed = false;
    } cases[] = {
        {"one chunk", "5\r\nhello\r\n0\r\n\r\n", 15},
        {"bytes after the end", "1\r\na\r\n0\r\n\r\nGET / HTTP/1.1", 11},
        {"chunk data that ends like the body", "9\r\nabcd0\r\n\r\n\r\n0\r\n\r\n", 19},
        {"white space after a size", "5 \r\nhello\r\n0\t\r\n\r\n", 17},
        {"extensions", "5;name=\"v;x\"\r\nhello\r\n0;last\r\n\r\n", 31},
        {"trailers", "3\r\nabc\r\n0\r\nX-Sum: 1\r\nX-More: 2\r\n\r\n", 34},
        {"bare line feeds", "3\nabc\n0\n\n", 9},
        {"hexadecimal sizes", "A\r\n0123456789\r\n0\r\n\r\n", 20},
        {"the last hexadecimal digit in either case", "f\r\n0123456789abcde\r\nF\r\n0123456789abcde\r\n0\r\n\r\n", 45},
        {"leading zeros", "00000000000000000000003\r\nabc\r\n0\r\n\r\n", 35},
        {"the largest size in 63 bits", "7fffffffffffffff\r\nabc", -1},
        {"not over", "5\r\nhel", -1},
        {"last chunk without its blank line", "0\r\n", -1},
        {"size that is no number", "zz\r\n", -1, true},
        {"data not followed by a line end", "1\r\nab\r\n", -1, true},
        {"size below 0", "-1\r\n", -1, true},
        {"size past 63 bits", "8000000000000000\r\n", -1, true},
        {"size of 28 digits", "1000000000000000000000000000\r\n", -1, true},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.name);
        ChunkParser whole;
        EXPECT_EQ(endWhenFed(tried.body, {}, whole), tried.end);
        EXPECT_EQ(whole.isMalformed(), tried.malformed);
        EXPECT_EQ(whole.isDone(), tried.end >= 0);
        for (qsizetype cut = 1; cut < tried.body.size(); ++cut) {
            ChunkParser split;
            EXPECT_EQ(endWhenFed(tried.body, {cut}, split), tried.end) << "cut at " << cut;
        }
        ChunkParser byteByByte;
        QList<qsizetype> everyByte;
        for (qsizetype at = 1; at < tried.body.size(); ++at)
            everyByte.append(at);
        EXPECT_EQ(endWhenFed(tried.body, everyByte, byteByByte), tried.end);
    }
}

// Chunk data that passes unseen, all or part of what is left of a chunk,
// leaves the parser where reading it would have.
TEST(ChunkParser, ChunkDataPassedUnseenCountsAsRead)
{
    const QByteArray body("a\r\n0123456789\r\n3;x\r\nabc\r\n0\r\n\r\n");
    ChunkParser reference;
    ASSERT_EQ(reference.feed(body), body.size());
    ChunkParser partWay;
    partWay.feed("a\r\n012");
    EXPECT_EQ(partWay.dataLeft(), 7);
    for (qsizetype cut = 1; cut < body.size(); ++cut) {
        for (const bool all : {false, true}) {
            ChunkParser parser;
            ASSERT_FALSE(parser.feed(body.first(cut)));
            const qint64 left = parser.dataLeft();
            const qint64 skipped = all ? left : left / 2;
            parser.skipData(skipped);
            EXPECT_EQ(parser.dataLeft(), left - skipped);
            EXPECT_EQ(parser.feed(body.sliced(cut + skipped)), body.size() - cut - skipped) << "cut at " << cut;
        }
    }
}
