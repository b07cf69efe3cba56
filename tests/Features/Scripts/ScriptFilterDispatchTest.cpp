#include "Features/Scripts/ScriptFilterDispatch.h"
#include "Features/Scripts/ScriptFilterQuery.h"

#include <gtest/gtest.h>

using Features::Scripts::ScriptFilterAction;
using Features::Scripts::ScriptFilterDispatch;
using Features::Scripts::ScriptFilterQuery;
using Features::Scripts::UserScript;
using Action = ScriptFilterAction::Kind;
using Kind = ScriptFilterDispatch::Kind;

namespace {

UserScript filterScript(const QString& keyword, const QString& path)
{
    UserScript script;
    script.path = path;
    script.isFilter = true;
    script.keyword = keyword;
    return script;
}

} // namespace

TEST(ScriptFilterQuery, TheKeywordAndASpaceChooseTheFirstFilter)
{
    UserScript notFilter = filterScript("dirs", "/s/plain.sh");
    notFilter.isFilter = false;
    const QList<UserScript> scripts{notFilter, filterScript("dirs", "/s/first.py"), filterScript("dirs", "/s/second.py")};
    struct Case {
        const char* query;
        std::optional<QString> rest;
    };
    const Case cases[] = {
        {"dirs", std::nullopt}, {"dirs ", ""}, {"DIRS foo bar", "foo bar"}, {"dirs  x", " x"},
        {" dirs x", std::nullopt}, {"other x", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto match = ScriptFilterQuery::match(QString::fromUtf8(c.query), scripts);
        EXPECT_EQ(match ? std::optional(match->rest) : std::nullopt, c.rest) << c.query;
        if (match) {
            EXPECT_EQ(match->script.path, u"/s/first.py");
        }
    }
}

TEST(ScriptFilterDispatch, ResolvesWhatAChosenRowDoes)
{
    const QString home = QStringLiteral("/home/p");
    const auto exists = [](const QString& path) { return path == u"/home/p/Music" || path == u"/tmp/a"; };
    struct Case {
        ScriptFilterAction action;
        QStringList arguments;
        ScriptFilterDispatch dispatch;
    };
    const Case cases[] = {
        {{Action::automatic}, {"https://example.org/x"}, {Kind::open, QUrl("https://example.org/x")}},
        {{Action::automatic}, {"https://example.org/x", "b"}, {Kind::copy, {}, "https://example.org/x\nb"}},
        {{Action::automatic}, {"/nowhere"}, {Kind::copy, {}, "/nowhere"}},
        {{Action::automatic}, {"/tmp/a\n/tmp/a"}, {Kind::copy, {}, "/tmp/a\n/tmp/a"}},
        {{Action::automatic}, {"/tmp/a\n"}, {Kind::open, QUrl::fromLocalFile("/tmp/a")}},
        {{Action::automatic}, {}, {Kind::refused, {}, "Nothing to pass on"}},
        {{Action::open}, {"~/Music", "more"}, {Kind::open, QUrl::fromLocalFile("/home/p/Music")}},
        {{Action::open}, {"mailto:a@b.c"}, {Kind::refused, {}, "Not a link or a file"}},
        {{Action::open}, {"file:///tmp/a"}, {Kind::refused, {}, "Not a link or a file"}},
        {{Action::open}, {"HTTPS://EXAMPLE.ORG"}, {Kind::open, QUrl("HTTPS://EXAMPLE.ORG")}},
        {{Action::open}, {}, {Kind::refused, {}, "Not a link or a file"}},
        {{Action::copy}, {""}, {Kind::refused, {}, "Nothing to copy"}},
        {{Action::paste}, {""}, {Kind::refused, {}, "Nothing to paste"}},
        {{Action::paste}, {"a", "b"}, {Kind::paste, {}, "a\nb"}},
        {{Action::run, "tidy"}, {}, {Kind::run, {}, {}, "tidy", {}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptFilterDispatch::resolve(c.action, c.arguments, home, exists), c.dispatch)
            << c.arguments.join(u'|').toStdString();
}
