#include "Features/Scratchpad/ScratchpadMarkdown.h"

#include <gtest/gtest.h>

using Features::Scratchpad::ScratchpadMarkdown;

namespace {

// The rendered text inside the block that keeps white space as written.
QString previewOf(const QString& text)
{
    const QString opening = QStringLiteral("<div style=\"white-space: pre-wrap\">");
    const QString html = ScratchpadMarkdown::html(text);
    EXPECT_TRUE(html.startsWith(opening) && html.endsWith(QStringLiteral("</div>"))) << html.toStdString();
    return html.mid(opening.size(), html.size() - opening.size() - 6);
}

struct MarkdownCase {
    QString text;
    QString html;
};

void expectRendered(std::initializer_list<MarkdownCase> cases)
{
    for (const MarkdownCase& example : cases)
        EXPECT_EQ(previewOf(example.text), example.html) << example.text.toStdString();
}

} // namespace

TEST(ScratchpadMarkdown, TextIsEscapedAndBlocksAndLineBreaksStayAsWritten)
{
    expectRendered({
        {QStringLiteral("a < b && \"c\" > d"), QStringLiteral("a &lt; b &amp;&amp; &quot;c&quot; &gt; d")},
        {QStringLiteral("<script>alert(1)</script>"), QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")},
        {QStringLiteral("# Heading\n- item\n> quote\n1. one"), QStringLiteral("# Heading\n- item\n&gt; quote\n1. one")},
        {QStringLiteral("one\r\ntwo\u2028three\u2029four"), QStringLiteral("one\ntwo\nthree\nfour")},
        {QStringLiteral("\\*not emphasis\\* \\[x\\]"), QStringLiteral("*not emphasis* [x]")},
    });
}

TEST(ScratchpadMarkdown, EmphasisAndCodeSpansNestAsWritten)
{
    expectRendered({
        {QStringLiteral("*em* _em_ **strong** __strong__ ***both***"),
         QStringLiteral("<em>em</em> <em>em</em> <strong>strong</strong> <strong>strong</strong> "
                        "<strong><em>both</em></strong>")},
        {QStringLiteral("**bold *and italic* text**"),
         QStringLiteral("<strong>bold <em>and italic</em> text</strong>")},
        {QStringLiteral("*a **b** c*"), QStringLiteral("<em>a <strong>b</strong> c</em>")},
        {QStringLiteral("`*not em* <b>`"), QStringLiteral("<code>*not em* &lt;b&gt;</code>")},
        {QStringLiteral("``a ` b`` and ` `` `"), QStringLiteral("<code>a ` b</code> and <code>``</code>")},
        {QStringLiteral("*`code` inside*"), QStringLiteral("<em><code>code</code> inside</em>")},
        // What does not close stays text.
        {QStringLiteral("2 * 3 * 4"), QStringLiteral("2 * 3 * 4")},
        {QStringLiteral("snake_case_name"), QStringLiteral("snake_case_name")},
        {QStringLiteral("**open"), QStringLiteral("**open")},
        {QStringLiteral("`open"), QStringLiteral("`open")},
        {QStringLiteral("*a `b* c`"), QStringLiteral("*a <code>b* c</code>")},
    });
}

TEST(ScratchpadMarkdown, OnlyLinksThatMayOpenBecomeAnchors)
{
    expectRendered({
        {QStringLiteral("[site](https://example.org/a?b=1&c=2)"),
         QStringLiteral("<a href=\"https://example.org/a?b=1&amp;c=2\">site</a>")},
        {QStringLiteral("[mail](mailto:ada@example.org \"Ada\")"),
         QStringLiteral("<a href=\"mailto:ada@example.org\">mail</a>")},
        {QStringLiteral("[**bold**](http://example.org)"),
         QStringLiteral("<a href=\"http://example.org\"><strong>bold</strong></a>")},
        // An address that is not well formed opens nothing.
        {QStringLiteral("[x](https://example.org/\"onclick=)"), QStringLiteral("x")},
        {QStringLiteral("[run](javascript:alert(1))"), QStringLiteral("run")},
        {QStringLiteral("[secrets](file:///etc/passwd)"), QStringLiteral("secrets")},
        {QStringLiteral("[app](x-handler://open)"), QStringLiteral("app")},
        {QStringLiteral("[no host](https:///path)"), QStringLiteral("no host")},
        {QStringLiteral("[not a link] (https://example.org)"), QStringLiteral("[not a link] (https://example.org)")},
        {QStringLiteral("[`[x](http://a.b)`](http://c.d)"),
         QStringLiteral("<a href=\"http://c.d\"><code>[x](http://a.b)</code></a>")},
    });
}

TEST(ScratchpadMarkdown, OnlyWebAndMailAddressesOpen)
{
    EXPECT_TRUE(ScratchpadMarkdown::opens(QUrl(QStringLiteral("https://example.org"))));
    EXPECT_TRUE(ScratchpadMarkdown::opens(QUrl(QStringLiteral("HTTP://example.org/x"))));
    EXPECT_TRUE(ScratchpadMarkdown::opens(QUrl(QStringLiteral("mailto:ada@example.org"))));
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,x", "ftp://example.org",
                                "mailto:", "relative/path", "smb://server/share"})
        EXPECT_FALSE(ScratchpadMarkdown::opens(QUrl(QString::fromLatin1(refused)))) << refused;
}
