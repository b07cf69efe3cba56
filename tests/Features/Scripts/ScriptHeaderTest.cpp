#include "Features/Scripts/ScriptHeader.h"
#include "Features/Scripts/UserScript.h"

#include <gtest/gtest.h>

using Features::Scripts::ScriptArgument;
using Features::Scripts::ScriptFilterAction;
using Features::Scripts::ScriptHeader;
using Features::Scripts::UserScript;

namespace {

UserScript scriptFrom(const QByteArray& text, const QString& name = QStringLiteral("sync_photos-now.py"))
{
    return ScriptHeader::script(QStringLiteral("/scripts/") + name, text);
}

} // namespace

TEST(ScriptHeader, TitleComesFromTheFirstNonEmptyTitleFieldElseTheFileName)
{
    struct Case {
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"#!/bin/sh\n# @title\n# @title Backup\n", "Backup"},
        {"#!/bin/sh\necho hi\n", "sync photos now"},
        {"# @Title Backup\n", "sync photos now"},          // names are case-sensitive
        {"# @title\tBackup\n", "sync photos now"},         // a tab makes one long name
        {"## @title Backup\n", "sync photos now"},         // only one # is removed
        {"#@title Backup\n", "Backup"},
        {"// @title Slashes\n", "Slashes"},
        {"#!/bin/sh\n#!/usr/bin/env x\n# @title After two\n", "After two"},
        {"echo one\n# @title After code\n", "After code"},
        {"\r\n\n  \t# @title  Spaced out  \r\n", "Spaced out"},
        {"#!/bin/sh\n# @title Without a last line break", "Without a last line break"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scriptFrom(c.text).title, QString::fromUtf8(c.title)) << c.text;
}

TEST(ScriptHeader, OnlyTheFirstTwentyNonEmptyLinesAndEightKilobytesCount)
{
    QByteArray twenty = "\n\n\n";
    for (int line = 0; line < 19; ++line)
        twenty += "# filler\n\n";
    EXPECT_EQ(scriptFrom(twenty + "# @title Twentieth\n").title, u"Twentieth");
    EXPECT_EQ(scriptFrom(twenty + "# filler\n# @title Too late\n").title, u"sync photos now");

    // One long comment line, then a field past the bytes read.
    const QByteArray padding = "# " + QByteArray(ScriptHeader::bytesRead, 'x') + "\n";
    EXPECT_EQ(scriptFrom(padding + "# @title Far\n").title, u"sync photos now");
    // A character cut at the limit is replaced, not refused.
    const QByteArray cut = "# @title Near\n# " + QByteArray(ScriptHeader::bytesRead - 17, 'x') + "é";
    EXPECT_EQ(scriptFrom(cut).title, u"Near");
}

TEST(ScriptHeader, ReadsKeywordsArgumentsFilterAndAction)
{
    const UserScript script = scriptFrom("#!/bin/sh\n"
                                         "# @description\n"
                                         "# @description Lists folders\n"
                                         "# @keywords   backup, ,Photos,,\n"
                                         "# @argument [file] The file to read\n"
                                         "# @argument [n]\n"
                                         "# @argument []\n"
                                         "# @argument [a b]\n"
                                         "# @argument [[x]]\n"
                                         "# @argument target\n"
                                         "# @filter\n"
                                         "# @keyword Dirs and more\n"
                                         "# @action Copy\n"
                                         "# @\n");
    EXPECT_EQ(script.summary, u"Lists folders");
    EXPECT_EQ(script.keywords, (QStringList{"backup", "Photos"}));
    EXPECT_EQ(script.arguments, (QList<ScriptArgument>{{"file", true, QStringLiteral("The file to read")}, {"n", true}, {"target", false}}));
    EXPECT_TRUE(script.isFilter);
    EXPECT_EQ(script.keyword, u"dirs");
    EXPECT_EQ(script.filterAction, ScriptFilterAction{ScriptFilterAction::Kind::copy});
    EXPECT_FALSE(script.actionProblem);
    EXPECT_TRUE(scriptFrom("# @filter yes\n").isFilter);
    EXPECT_FALSE(scriptFrom("# @title x\n").isFilter);
}

TEST(ScriptHeader, ActionValues)
{
    using Kind = ScriptFilterAction::Kind;
    struct Case {
        const char* value;
        std::optional<ScriptFilterAction> action;
    };
    const Case cases[] = {
        {"open and more", ScriptFilterAction{Kind::open}},
        {"PASTE", ScriptFilterAction{Kind::paste}},
        {"run tidy.sh", ScriptFilterAction{Kind::run, "tidy.sh"}},
        {"run", std::nullopt},
        {"launch", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScriptFilterAction::fromHeader(QString::fromUtf8(c.value)), c.action) << c.value;

    const UserScript unknown = scriptFrom("# @action run\n");
    EXPECT_EQ(unknown.filterAction.kind, Kind::automatic);
    EXPECT_EQ(unknown.actionProblem, u"@action is open, copy, paste or run <script>");
    EXPECT_FALSE(scriptFrom("# @action\n").actionProblem);
}

TEST(UserScript, UsageRequiredCountAndProblem)
{
    UserScript script;
    EXPECT_FALSE(script.usage());
    script.arguments = {{"name", false}, {"greeting", true}};
    EXPECT_EQ(script.usage(), u"name [greeting]");

    script.arguments = {{"a", true}, {"b", false}, {"c", false}};
    EXPECT_EQ(script.requiredArgumentCount(), 2);
    EXPECT_EQ(script.problem({"one"}), u"Needs c");
    EXPECT_EQ(script.problem({}), u"Needs b, c");
    EXPECT_FALSE(script.problem({"1", "2", "3", "4"}));
}
