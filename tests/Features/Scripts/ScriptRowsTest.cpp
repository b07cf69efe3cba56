#include "Features/Scripts/ScriptRows.h"

#include <gtest/gtest.h>

using Features::Scripts::ScriptArgument;
using Features::Scripts::ScriptRows;
using Features::Scripts::UserScript;

namespace {

UserScript runnable(const QString& fileName, QList<ScriptArgument> arguments = {})
{
    UserScript script;
    script.path = QStringLiteral("/scripts/") + fileName;
    script.title = fileName;
    script.isExecutable = true;
    script.arguments = std::move(arguments);
    return script;
}

struct RanScripts {
    QList<QPair<QString, QStringList>> runs;
    ScriptRows::Hooks hooks{
        .run = [this](const UserScript& script, const QStringList& words) { runs.append({script.fileName(), words}); },
        .stop = [] {},
        .reveal = [](const QString&) {},
        .openFolder = [] {},
        .createExample = [] { return std::optional<QString>(); },
    };
};

} // namespace

TEST(ScriptRows, ScriptRowsShowUsageAndWhyTheyCannotRun)
{
    RanScripts ran;
    UserScript filter = runnable("dirs.py");
    filter.isFilter = true;
    UserScript closed = runnable("closed.sh");
    closed.isExecutable = false;
    const UserScript usage = runnable("ab.sh", {{"a", false}, {"b", true}});

    const QList<Shell::Action> idle = ScriptRows::rows({usage, filter, closed}, std::nullopt, ran.hooks);
    ASSERT_EQ(idle.size(), 4); // ab, closed, folder, new: no row for the filter
    EXPECT_EQ(idle[0].id(), u"script.ab.sh");
    EXPECT_EQ(idle[0].subtitle(), u"ab.sh  a [b]");
    EXPECT_FALSE(idle[0].requirement());
    EXPECT_EQ(idle[0].alternate()->title, u"Reveal in the file manager");
    EXPECT_EQ(idle[1].requirement(), u"Not executable");
    EXPECT_EQ(idle[2].id(), u"scripts.folder");
    EXPECT_TRUE(idle[3].isSearchOnly());

    const QList<Shell::Action> busy = ScriptRows::rows({usage, closed}, QStringLiteral("ab.sh"), ran.hooks);
    EXPECT_EQ(busy[0].requirement(), u"Another script is running");
    EXPECT_EQ(busy[1].requirement(), u"Not executable");
    EXPECT_EQ(busy[2].id(), u"script.stop");
    EXPECT_EQ(busy[2].subtitle(), u"ab.sh");
    EXPECT_FALSE(busy[2].remembers());
}

TEST(ScriptRows, TheArgumentPromptHelpsChecksAndRunsWithTheSplitWords)
{
    RanScripts ran;
    const UserScript script = runnable("copy.sh", {{"file", false, QStringLiteral("What to copy")},
                                                   {"target", false},
                                                   {"mode", true}});
    const Shell::ActionArgumentPrompt prompt = ScriptRows::argumentPrompt(script, ran.hooks);
    EXPECT_EQ(prompt.placeholder, u"file target [mode]");
    EXPECT_EQ(prompt.help, (QStringList{"file  What to copy", "target", "[mode]  Optional"}));
    EXPECT_TRUE(prompt.isRequired);
    EXPECT_EQ(ScriptRows::argumentPrompt(runnable("bare.sh"), ran.hooks).placeholder, u"Arguments for bare.sh");

    struct Case {
        const char* text;
        std::optional<QString> problem;
    };
    const Case cases[] = {
        {"", QStringLiteral("Needs file, target")},
        {"one", QStringLiteral("Needs target")},
        {"\"a b\" c", std::nullopt},
        {"a \"b", QStringLiteral("A \" quote is not closed")},
        {"a 'b", QStringLiteral("A ' quote is not closed")},
        {"a b\\", QStringLiteral("Ends with a backslash")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(prompt.check(QString::fromUtf8(c.text)), c.problem) << c.text;

    prompt.run(QStringLiteral("\"a b\" 'c d'"));
    prompt.run(QStringLiteral("\"never"));
    ASSERT_EQ(ran.runs.size(), 1);
    EXPECT_EQ(ran.runs[0].second, (QStringList{"a b", "c d"}));
}
