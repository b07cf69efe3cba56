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

TEST(HeadEndScanner, ChangesWhenTheEndTheHeadReaderFindsChanges)
{
    const QByteArray whole("GET / HTTP/1.1\nX: 1\n\nbody\r\n\r\nmore");
    HeadEndScanner scanner;
    QList<qsizetype> changedAt;
    for (qsizetype size = 1; size <= whole.size(); ++size) {
        if (scanner.grew(QByteArrayView(whole).first(size)))
            changedAt.append(size);
    }
    // At the LF LF, then at the CR LF CR LF that takes its place.
    EXPECT_EQ(changedAt, (QList<qsizetype>{21, 29}));
    EXPECT_EQ(HttpMessage::headLength(whole.first(21)), 21);
    EXPECT_EQ(HttpMessage::headLength(whole.first(29)), 29);
    HeadEndScanner atOnce;
    EXPECT_TRUE(atOnce.grew("GET / HTTP/1.1\r\n\r\n"));
    EXPECT_FALSE(atOnce.grew("GET / HTTP/1.1\r\n\r\n\n\n"));
    HeadEndScanner blankLine;
    EXPECT_FALSE(blankLine.grew("\n"));
    EXPECT_TRUE(blankLine.grew("\n\n")) << "a head that is only an LF blank line ends there";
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
