#include "Features/Scripts/ScriptSteps.h"

#include "Features/Scripts/ScriptKeywords.h"
#include "Features/Scripts/ScriptPath.h"
#include "Features/Scripts/ScriptRunner.h"
#include "Support/Eventually.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Features::Scripts;

namespace {

// Automation's script steps over a scripts folder of the test's own.
struct ScriptStepsRig {
    QTemporaryDir root;
    QString folder = root.filePath(QStringLiteral("Scripts"));
    ScriptPath path{[] { return std::optional<QString>(); }};
    ScriptRunner runner{path};
    ScriptSteps steps{folder, runner, path};

    ScriptStepsRig()
    {
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        steps.setScriptDeadline(std::chrono::milliseconds(1000));
    }

    void script(const QString& name, const QByteArray& text, bool executable = true) const
    {
        QFile file(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            permissions |= QFile::ExeOwner;
        file.setPermissions(permissions);
    }

    Base::Result<QString> forResult(const QString& file, const std::optional<QString>& argument = {})
    {
        std::optional<Base::Result<QString>> answer;
        steps.runForResult(file, argument, [&](Base::Result<QString> output) { answer = std::move(output); });
        EXPECT_TRUE(eventually([&] { return answer.has_value(); }, 5000));
        return answer.value_or(Base::failure(QStringLiteral("no answer")));
    }
};

} // namespace

TEST(ScriptSteps, ScriptsRunForTheirResultAsFilesOfTheFolder)
{
    ScriptStepsRig rig;
    rig.script(QStringLiteral("hello"), "#!/bin/sh\nprintf 'hello\\n'\n");
    rig.script(QStringLiteral("two"), "#!/bin/sh\necho printed\nexit 2\n");
    rig.script(QStringLiteral("silent"), "#!/bin/sh\nexit 0\n");
    rig.script(QStringLiteral("sleeper"), "#!/bin/sh\nsleep 20\n");
    rig.script(QStringLiteral("nointerpreter"), "echo no interpreter line\n");
    rig.script(QStringLiteral("plain"), "#!/bin/sh\necho hi\n", false);
    rig.script(QStringLiteral("count"), "#!/bin/sh\nprintf '%s:%s' \"$#\" \"$1\"\n");
    {
        QFile outside(rig.root.filePath(QStringLiteral("x")));
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
        outside.write("#!/bin/sh\necho escaped\n");
        outside.close();
        outside.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    EXPECT_EQ(*rig.forResult(QStringLiteral("hello")), QStringLiteral("hello"));
    EXPECT_EQ(rig.forResult(QStringLiteral("two")).error(), QStringLiteral("Exited with status 2"));
    EXPECT_EQ(*rig.forResult(QStringLiteral("silent")), QString());
    EXPECT_EQ(rig.forResult(QStringLiteral("sleeper")).error(), QStringLiteral("Timed out after 1 seconds and was stopped"));
    EXPECT_FALSE(rig.forResult(QStringLiteral("nointerpreter")).error().isEmpty());
    EXPECT_EQ(rig.forResult(QStringLiteral("plain")).error(), QStringLiteral("Not executable. Run chmod +x on it first."));
    EXPECT_EQ(rig.forResult(QStringLiteral("../x")).error(), QStringLiteral("../x is not in the scripts folder"));
    EXPECT_EQ(rig.forResult(QStringLiteral("missing")).error(), QStringLiteral("missing is not in the scripts folder"));

    // The result is one argument, never read by a shell.
    const QString sneaky = QStringLiteral("$(touch %1) two words").arg(rig.root.filePath(QStringLiteral("touched")));
    EXPECT_EQ(*rig.forResult(QStringLiteral("count"), sneaky), QStringLiteral("1:") + sneaky);
    EXPECT_FALSE(QFileInfo::exists(rig.root.filePath(QStringLiteral("touched"))));
}

TEST(ScriptSteps, RunSplitsItsArgumentsWithoutAShell)
{
    ScriptStepsRig rig;
    rig.script(QStringLiteral("args"), "#!/bin/sh\nexit 0\n");
    EXPECT_EQ(rig.steps.run(QStringLiteral("args"), QStringLiteral("\"open")).error(), QStringLiteral("Its arguments do not parse"));
    EXPECT_EQ(rig.steps.run(QStringLiteral("../args"), QString()).error(), QStringLiteral("../args is not in the scripts folder"));
    EXPECT_TRUE(rig.steps.run(QStringLiteral("args"), QStringLiteral("'$(touch x)'")));
    EXPECT_EQ(rig.runner.arguments(), QStringList{QStringLiteral("$(touch x)")});
    EXPECT_EQ(rig.steps.run(QStringLiteral("args"), QString()).error(), QStringLiteral("Another script is already running"));
    rig.runner.stop();
}

// The editors list every script by file name and title, the folder made
// when it is missing.
TEST(ScriptSteps, TheChoicesAreTheFolderScriptsByFileAndTitle)
{
    ScriptStepsRig rig;
    QDir(rig.folder).removeRecursively();
    EXPECT_TRUE(rig.steps.choices().isEmpty());
    EXPECT_TRUE(QFileInfo(rig.folder).isDir());
    QFile::setPermissions(rig.folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    rig.script(QStringLiteral("deploy.sh"), "#!/bin/sh\n# @title Deploy the site\nexit 0\n");
    EXPECT_EQ(rig.steps.choices(),
              (QList<Shell::AutomationChoice>{{QStringLiteral("deploy.sh"), QStringLiteral("Deploy the site")}}));
}

TEST(ScriptKeywords, ReadsTheFolderAtMostEveryTwoSeconds)
{
    QTemporaryDir scripts;
    QFile::setPermissions(scripts.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDateTime now(QDate(2026, 5, 1), QTime(10, 0), QTimeZone::utc());
    ScriptKeywords keywords(scripts.path(), [&now] { return now; });
    EXPECT_TRUE(keywords.keywords().isEmpty());

    QFile script(QDir(scripts.path()).filePath(QStringLiteral("jira.sh")));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n# @title Jira\n# @filter\n# @keyword jira\necho hi\n");
    script.close();
    now = now.addMSecs(1500);
    EXPECT_FALSE(keywords.keywords().contains(QStringLiteral("jira")));
    now = now.addMSecs(600);
    EXPECT_EQ(keywords.keywords(), QSet<QString>{QStringLiteral("jira")});
}
