#include "Features/NetworkInspector/Http/HeadEndScanner.h"
#include "Features/NetworkInspector/Http/HttpMessage.h"
#include "Features/NetworkInspector/Http/RequestTarget.h"
#include "Features/NetworkInspector/Proxy/UpstreamsInFlight.h"

#include <gtest/gtest.h>

using namespace Features::NetworkInspector;

TEST(RequestTarget, AbsoluteTargetsGiveTheirHostAndPortOriginPathsOnlyTheirPath)
{
    const struct {
        const char* target;
        std::optional<RequestTarget> parts;
    } cases[] = {
        {"http://origin.test/a?b=1", RequestTarget{"origin.test", std::nullopt, "/a", "b=1"}},
        {"http://user:pw@origin.test:8080", RequestTarget{"origin.test", 8080, "", std::nullopt}},
        {"http://[::1]:70000/x#frag", RequestTarget{"::1", 70000, "/x", std::nullopt}},
        {"http://origin.test:99999999999999999999/", RequestTarget{"origin.test", 1000000, "/", std::nullopt}},
        {"/a%20b?x=%41", RequestTarget{"", std::nullopt, "/a%20b", "x=%41"}},
        {"*", RequestTarget{"", std::nullopt, "*", std::nullopt}},
        {"http://origin.test:8x/", std::nullopt},
        {"http://[::1/", std::nullopt},
        {"http://[::1]x/", std::nullopt},
        {"h://origin.test/a", RequestTarget{"origin.test", std::nullopt, "/a", std::nullopt}},
        {"a+b://origin.test/a", RequestTarget{"origin.test", std::nullopt, "/a", std::nullopt}},
        {"1a://origin.test/a", RequestTarget{"", std::nullopt, "1a://origin.test/a", std::nullopt}},
        {"a_b://origin.test/a", RequestTarget{"", std::nullopt, "a_b://origin.test/a", std::nullopt}},
        {"http://@origin.test/", RequestTarget{"origin.test", std::nullopt, "/", std::nullopt}},
        {"http://:8080/", RequestTarget{"", 8080, "/", std::nullopt}},
        {"http://origin.test?b=1", RequestTarget{"origin.test", std::nullopt, "", "b=1"}},
        {"http://origin.test#top", RequestTarget{"origin.test", std::nullopt, "", std::nullopt}},
    };
    for (const auto& tried : cases)
        EXPECT_EQ(RequestTarget::parse(tried.target), tried.parts) << tried.target;
}

TEST(RequestTarget, AHostIsANameOrAnAddressAsAUrlWritesIt)
{
    const QString nul = QStringLiteral("localhost") + QChar(0) + QStringLiteral(".blocked.example");
    const struct {
        QString host;
        bool valid;
    } cases[] = {
        {"origin.test", true},
        {"ORIGIN-1.test.", true},
        {"10.0.0.1", true},
        {"::1", true},
        {"fe80::1:a.b", true},
        {"a%2Db_~!$&'()*+,;=", true},
        {QString::fromUtf8("b\xc3\xbc" "cher.test"), true},
        {nul, false},
        {"", false},
        {"origin test", false},
        {"origin.test\t", false},
        {"a\rb", false},
        {"a%2", false},
        {"a%zz", false},
        {"a/b", false},
        {"a@b", false},
        {"::1%eth0", false},
        {QStringLiteral("a\u0085b"), false},
        {QStringLiteral("a\u00a0b"), false},
        {QStringLiteral("a\u2028b"), false},
    };
    for (const auto& tried : cases)
        EXPECT_EQ(RequestTarget::isHost(tried.host), tried.valid) << tried.host.toStdString();
}

// However the bytes are cut into reads, the head ends where it ends read whole.
TEST(HeadEndScanner, EndsAtTheFirstEmptyLineHoweverTheBytesAreCut)
{
    const struct {
        QByteArray bytes;
        std::optional<qsizetype> end;
    } cases[] = {
        {"GET / HTTP/1.1\nX: 1\n\nbody\r\n\r\nmore", 21},
        {"HTTP/ 200\n\n\r\n\r\n", 11},
        {"GET / HTTP/1.1\r\n\r\n\n\n", 18},
        {"x\n\r\ny\r\n\r\n", 4},
        {"x\r\n\n", 4},
        {"x\r\r\n\r\n", 6},
        {"\r\n\nGET / HTTP/1.1\r\nA: b\r\n\n", 26},
        {"\r\n\r\n", std::nullopt},
        {"GET / HTTP/1.1\r\n\r", std::nullopt},
    };
    for (const auto& tried : cases) {
        SCOPED_TRACE(tried.bytes.toStdString());
        EXPECT_EQ(HttpMessage::headLength(tried.bytes), tried.end);
        HeadEndScanner atOnce;
        EXPECT_EQ(atOnce.grew(tried.bytes), tried.end.has_value());
        EXPECT_EQ(atOnce.end(), tried.end);
        HeadEndScanner byteByByte;
        QList<qsizetype> grewAt;
        for (qsizetype size = 1; size <= tried.bytes.size(); ++size) {
            if (byteByByte.grew(QByteArrayView(tried.bytes).first(size)))
                grewAt.append(size);
        }
        EXPECT_EQ(grewAt, tried.end ? QList<qsizetype>{*tried.end} : QList<qsizetype>{});
    }
}

TEST(UpstreamsInFlight, CountsOwnersByDestinationInAnyCaseAndCallsThemOnALoop)
{
    UpstreamsInFlight upstreams;
    int first = 0;
    int second = 0;
    const int a = 0;
    const int b = 0;
    upstreams.begin("Origin.test", 443, &a, [&] { ++first; });
    upstreams.begin("origin.TEST", 443, &b, [&] { ++second; });
    upstreams.begin("origin.test", 443, &b, [&] { second += 10; });
    upstreams.begin("origin.test", 80, &a, [] {});
    EXPECT_EQ(upstreams.count("ORIGIN.test", 443), 2);
    upstreams.loopDetected("origin.test", 443);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 10);
    EXPECT_EQ(upstreams.count("origin.test", 443), 2) << "the entries stay";
    upstreams.end("origin.test", 443, &a);
    upstreams.end("origin.test", 443, &b);
    EXPECT_EQ(upstreams.count("origin.test", 443), 0);
    EXPECT_EQ(upstreams.count("origin.test", 80), 1);
}
