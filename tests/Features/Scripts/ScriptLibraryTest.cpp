#include "Features/Scripts/ScriptLibrary.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using Features::Scripts::ScriptLibrary;
using Features::Scripts::UserScript;

namespace {

void writeScript(const QString& path, const QByteArray& text, QFile::Permissions permissions)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();
    file.setPermissions(permissions);
}

constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QStringList titlesOf(const QList<UserScript>& scripts)
{
    QStringList titles;
    for (const UserScript& script : scripts)
        titles.append(script.title);
    return titles;
}

} // namespace

TEST(ScriptLibrary, ListsRegularFilesSortedByTitleAndMarksWhatMayNotRun)
{
    QTemporaryDir folder;
    QFile::setPermissions(folder.path(), ownerOnly);
    const QDir dir(folder.path());
    writeScript(dir.filePath("b.sh"), "# @title Beta\n", ownerOnly);
    writeScript(dir.filePath("a.sh"), "# @title alpha\n", ownerOnly);
    writeScript(dir.filePath("plain.txt"), "", QFile::ReadOwner | QFile::WriteOwner);
    writeScript(dir.filePath("shared.sh"), "", ownerOnly | QFile::WriteGroup | QFile::ExeGroup);
    writeScript(dir.filePath(".hidden.sh"), "", ownerOnly);
    dir.mkdir("sub");
    QFile::link(dir.filePath("a.sh"), dir.filePath("link.sh"));

    const QList<UserScript> scripts = ScriptLibrary::scripts(folder.path());
    EXPECT_EQ(titlesOf(scripts), (QStringList{"alpha", "Beta", "plain", "shared"}));
    EXPECT_TRUE(scripts[0].isExecutable && !scripts[0].runProblem());
    EXPECT_EQ(scripts[2].runProblem(), u"Not executable. Run chmod +x on it first.");
    EXPECT_TRUE(scripts[3].isWritableByOthers);
    EXPECT_EQ(scripts[3].runProblem(), u"Writable by others; not run.");

    // A folder others may write lists nothing at all.
    QFile::setPermissions(folder.path(), ownerOnly | QFile::WriteOther | QFile::ExeOther);
    EXPECT_TRUE(ScriptLibrary::scripts(folder.path()).isEmpty());
    EXPECT_TRUE(ScriptLibrary::scripts(dir.filePath("missing")).isEmpty());
}

TEST(ScriptLibrary, ExamplesTakeTheNextFreeNameAndRunAsWritten)
{
    QTemporaryDir folder;
    QFile::setPermissions(folder.path(), ownerOnly);
    const QDir dir(folder.path());
    writeScript(dir.filePath("new-command.sh"), "", ownerOnly);
    writeScript(dir.filePath("new-command-2.sh"), "", ownerOnly);

    const auto command = ScriptLibrary::createExample(folder.path());
    ASSERT_EQ(command, dir.filePath("new-command-3.sh"));
    const UserScript script = ScriptLibrary::read(*command);
    EXPECT_EQ(script.title, u"New command");
    EXPECT_EQ(script.usage(), u"[name]");
    EXPECT_TRUE(script.isExecutable && !script.isWritableByOthers);
    EXPECT_EQ(QFile::permissions(*command) & 0x7077, ownerOnly);

    const auto filter = ScriptLibrary::createFilterExample(folder.path());
    ASSERT_EQ(filter, dir.filePath("new-list-filter.py"));
    const UserScript list = ScriptLibrary::read(*filter);
    EXPECT_TRUE(list.isFilter);
    EXPECT_EQ(list.keyword, u"dirs");
    EXPECT_EQ(list.filterAction.kind, Features::Scripts::ScriptFilterAction::Kind::open);

    EXPECT_FALSE(ScriptLibrary::createExample(dir.filePath("missing")));
}
