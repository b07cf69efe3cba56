#include "Features/NetworkInspector/Replay/CurlExporter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Features::NetworkInspector;

namespace {

CapturedExchange curlRequest(const QString& method = QStringLiteral("GET"))
{
    CapturedExchange e;
    e.method = method;
    e.url = "http://example.com/a";
    return e;
}

} // namespace

TEST(CurlExporter, WritesTheRequestLineByLine)
{
    EXPECT_EQ(CurlExporter::command(curlRequest("get")), "curl 'http://example.com/a'");

    auto e = curlRequest("delete");
    e.url = "http://example.com/it's";
    e.requestHeaders = {{"User-Agent", "t"}, {"content-type", "application/json"}, {"Accept", "*/*"},
                        {"Host", "example.com"}, {"CONTENT-LENGTH", "2"}, {"connection", "close"},
                        {"Proxy-Connection", "x"}, {"Accept-Encoding", "gzip"}, {"Transfer-Encoding", "chunked"},
                        {"X-Note", "a'b"}};
    e.requestBody = {"{}", 2, BodyKind::json};
    EXPECT_EQ(CurlExporter::command(e), "curl 'http://example.com/it'\\''s' \\\n"
                                        "  -X 'DELETE' \\\n"
                                        "  -H 'Accept: */*' \\\n"
                                        "  -H 'User-Agent: t' \\\n"
                                        "  -H 'X-Note: a'\\''b' \\\n"
                                        "  -H 'content-type: application/json' \\\n"
                                        "  --data-raw '{}'");
    EXPECT_FALSE(CurlExporter::containsCredentials(e));

    const struct {
        CapturedBody body;
        const char* line;
    } bodies[] = {
        {{QByteArray(10, 'x'), 2048, BodyKind::image}, "  # body omitted: 2048 bytes of image"},
        {{"\x01\x02", 2048, BodyKind::binary}, "  # body omitted: 2048 bytes of binary"},
        {{"caf\xc3", 4, BodyKind::text}, "  # body omitted: 4 bytes of text"},
        {{"", 0, BodyKind::empty}, nullptr},
        {{"a=1&b=2", 90, BodyKind::form}, "  --data-raw 'a=1&b=2'"},
    };
    for (const auto& tried : bodies) {
        auto post = curlRequest("POST");
        post.requestBody = tried.body;
        const QString expected = "curl 'http://example.com/a' \\\n  -X 'POST'"
            + (tried.line ? QStringLiteral(" \\\n") + QString::fromUtf8(tried.line) : QString());
        EXPECT_EQ(CurlExporter::command(post), expected);
    }

    auto dashed = curlRequest();
    dashed.url = "-o/tmp/x";
    EXPECT_EQ(CurlExporter::command(dashed), "curl --url '-o/tmp/x'");
}

TEST(CurlExporter, CredentialsAreInRequestHeadersOnly)
{
    for (const char* name : {"Authorization", "cookie", "Proxy-Authorization", "X-API-Key", "api-key"}) {
        auto e = curlRequest();
        e.requestHeaders[QString::fromUtf8(name)] = "secret";
        EXPECT_TRUE(CurlExporter::containsCredentials(e)) << name;
        EXPECT_TRUE(CurlExporter::command(e).contains("secret")) << "exported as it is";
    }
    auto reply = curlRequest();
    reply.responseHeaders["Set-Cookie"] = "a=b";
    reply.responseHeaders["Authorization"] = "x";
    EXPECT_FALSE(CurlExporter::containsCredentials(reply));
}

// The command as a shell runs it, with a curl that prints each argument on a
// line of its own: captured text arrives whole and nothing in it runs.
TEST(CurlExporter, AShellPassesEveryCapturedTextAsOneArgument)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile stub(folder.filePath("curl"));
    ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
    stub.write("#!/bin/sh\nfor a in \"$@\"; do printf '<%s>\\n' \"$a\"; done\n");
    stub.close();
    stub.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    auto e = curlRequest("GET;touch x");
    e.url = "http://example.com/$(touch x)?a='1'&b=`touch x`";
    e.requestHeaders["X-Evil"] = "$(touch x) it's \"quoted\"; touch x";
    e.requestBody = {"body $(touch x) 'q'\nsecond line", 30, BodyKind::text};

    QProcess shell;
    shell.setWorkingDirectory(folder.path());
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", folder.path() + ":/usr/bin:/bin");
    shell.setProcessEnvironment(environment);
    shell.start("/bin/sh", {"-c", CurlExporter::command(e)});
    ASSERT_TRUE(shell.waitForFinished(10000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()),
              "<http://example.com/$(touch x)?a='1'&b=`touch x`>\n"
              "<-X>\n<GET;TOUCH X>\n"
              "<-H>\n<X-Evil: $(touch x) it's \"quoted\"; touch x>\n"
              "<--data-raw>\n<body $(touch x) 'q'\nsecond line>\n");
    EXPECT_FALSE(QFile::exists(folder.filePath("x")));
}
