#include "Features/Scripts/ScriptFilterDispatch.h"
#include "Features/Scripts/ScriptFilterQuery.h"

#include <gtest/gtest.h>

using Features::Scripts::ScriptFilterAction;
using Features::Scripts::ScriptFilterDispatch;
using Features::Scripts::ScriptFilterQuery;
using Features::Scripts::UserScript;
using FilterAction = ScriptFilterAction::Kind;
using DispatchKind = ScriptFilterDispatch::Kind;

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
        {{FilterAction::automatic}, {"https://example.org/x"}, {DispatchKind::open, QUrl("https://example.org/x")}},
        {{FilterAction::automatic}, {"https://example.org/x", "b"}, {DispatchKind::copy, {}, "https://example.org/x\nb"}},
        {{FilterAction::automatic}, {"/nowhere"}, {DispatchKind::copy, {}, "/nowhere"}},
        {{FilterAction::automatic}, {"/tmp/a\n/tmp/a"}, {DispatchKind::copy, {}, "/tmp/a\n/tmp/a"}},
        {{FilterAction::automatic}, {"/tmp/a\n"}, {DispatchKind::open, QUrl::fromLocalFile("/tmp/a")}},
        {{FilterAction::automatic}, {}, {DispatchKind::refused, {}, "Nothing to pass on"}},
        {{FilterAction::open}, {"~/Music", "more"}, {DispatchKind::open, QUrl::fromLocalFile("/home/p/Music")}},
        {{FilterAction::open}, {"mailto:a@b.c"}, {DispatchKind::refused, {}, "Not a link or a file"}},
        {{FilterAction::open}, {"file:///tmp/a"}, {DispatchKind::refused, {}, "Not a link or a file"}},
        {{FilterAction::open}, {"HTTPS://EXAMPLE.ORG"}, {DispatchKind::open, QUrl("HTTPS://EXAMPLE.ORG")}},
        {{FilterAction::open}, {}, {DispatchKind::refused, {}, "Not a link or a file"}},
        {{FilterAction::copy}, {""}, {DispatchKind::refused, {}, "Nothing to copy"}},
        {{FilterAction::paste}, {""}, {DispatchKind::refused, {}, "Nothing to paste"}},
        {{FilterAction::paste}, {"a", "b"}, {DispatchKind::paste, {}, "a\nb"}},
        {{FilterAction::run, "tidy"}, {}, {DispatchKind::run, {}, {}, "tidy", {}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptFilterDispatch::resolve(c.action, c.arguments, home, exists), c.dispatch)
            << c.arguments.join(u'|').toStdString();
}
