#include "Features/Environment/Toolchain.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>

using Features::Environment::Tool;
using Features::Environment::Toolchain;
using Features::Environment::ToolVersion;

namespace {

void writeToolScript(const QString& path, const QByteArray& body, bool executable = true)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body);
    file.close();
    if (executable)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Puts the working folder back after a test that moves into a fixture.
struct WorkingFolder {
    QString previous = QDir::currentPath();
    ~WorkingFolder() { QDir::setCurrent(previous); }
};

} // namespace

TEST(Toolchain, ReadsTheVersionNumberOutOfEachKindOfOutput)
{
    const struct {
        const char16_t* output;
        std::optional<QString> expected;
    } cases[] = {
        {u"v20.11.0", QStringLiteral("20.11.0")},
        {u"go version go1.22.1 linux/amd64", QStringLiteral("1.22.1")},
        {u"openjdk version \"21.0.2\" 2024-01-16\nOpenJDK Runtime Environment", QStringLiteral("21.0.2")},
        {u"swift-driver version: 1.90.11.1 Apple Swift version 5.10 (swiftlang-5.10.0.13)", QStringLiteral("5.10")},
        {u"Docker version 24.0.7, build afdd53b", QStringLiteral("24.0.7")},
        {u"rustc 1.75.0 (82e1608df 2023-12-21)", QStringLiteral("1.75.0")},
        {u"warning: no digits\n\nPython 3.11.2", QStringLiteral("3.11.2")},
        {u"first\r\nline 2.0\u2028other 3.1", QStringLiteral("2.0")},
        {u"7", std::nullopt},
        {u"no digits at all", std::nullopt},
        {u"1..2", std::nullopt},
        {u"1.2.", QStringLiteral("1.2")},
        {u".5.1", QStringLiteral("5.1")},
        {u"", std::nullopt},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(Toolchain::parseVersion(QString::fromUtf16(entry.output)), entry.expected)
            << QString::fromUtf16(entry.output).toStdString();
}

TEST(Toolchain, LocatesOnlyExecutablesInAbsoluteFoldersInPathOrder)
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("first"));
    const QString second = folder.filePath(QStringLiteral("second"));
    writeToolScript(first + QStringLiteral("/tool"), "exit 0\n", false);   // not executable
    QDir().mkpath(first + QStringLiteral("/other/tool"));                // a folder of that name
    writeToolScript(second + QStringLiteral("/tool"), "exit 0\n");
    writeToolScript(folder.filePath(QStringLiteral("bin/tool")), "exit 0\n");
    WorkingFolder working;
    QDir::setCurrent(folder.path());

    const struct {
        QString path;
        std::optional<QString> expected;
    } cases[] = {
        {QStringLiteral(":%1::").arg(second), second + QStringLiteral("/tool")},
        {QStringLiteral("bin:%1").arg(second), second + QStringLiteral("/tool")},
        {QStringLiteral("bin:./bin"), std::nullopt},
        {QStringLiteral("%1:%1/other:%2").arg(first, second), second + QStringLiteral("/tool")},
        {QString(), std::nullopt},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(Toolchain::locate(QStringLiteral("tool"), entry.path), entry.expected) << entry.path.toStdString();
}

TEST(Toolchain, ReadsEveryToolInTableOrderInParallel)
{
    QTemporaryDir folder;
    const QString bin = folder.filePath(QStringLiteral("bin"));
    writeToolScript(bin + QStringLiteral("/stdout-tool"), "sleep 0.5; echo \"  v20.11.0 on $PATH  \"\n");
    writeToolScript(bin + QStringLiteral("/stderr-tool"), "sleep 0.5; echo 'openjdk version \"21.0.2\"' >&2\n");
    writeToolScript(bin + QStringLiteral("/failing-tool"), "sleep 0.5; echo 'tool 1.2.3 is broken'; exit 3\n");
    writeToolScript(bin + QStringLiteral("/wordless-tool"), "sleep 0.5; echo 'no number'\n");
    const QList<Tool> tools = {
        {QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("stdout-tool"), {QStringLiteral("--version")}},
        {QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("stderr-tool"), {QStringLiteral("-version")}},
        {QStringLiteral("c"), QStringLiteral("C"), QStringLiteral("absent-tool"), {QStringLiteral("--version")}},
        {QStringLiteral("d"), QStringLiteral("D"), QStringLiteral("failing-tool"), {QStringLiteral("version")}},
        {QStringLiteral("e"), QStringLiteral("E"), QStringLiteral("wordless-tool"), {QStringLiteral("--version")}},
    };
    const QString path = bin + QStringLiteral(":/usr/bin:/bin");
    QThreadPool pool;
    pool.setMaxThreadCount(8);
    QElapsedTimer clock;
    clock.start();
    const QList<ToolVersion> read = Toolchain::readTools(tools, path, pool);
    EXPECT_LT(clock.elapsed(), 1500) << "the version commands ran one after another";

    const QList<ToolVersion> expected = {
        {tools[0], QStringLiteral("20.11.0"), bin + QStringLiteral("/stdout-tool"), QStringLiteral("v20.11.0 on ") + path},
        {tools[1], QStringLiteral("21.0.2"), bin + QStringLiteral("/stderr-tool"), QStringLiteral("openjdk version \"21.0.2\"")},
        {tools[2], std::nullopt, std::nullopt, std::nullopt},
        {tools[3], QStringLiteral("1.2.3"), bin + QStringLiteral("/failing-tool"), QStringLiteral("tool 1.2.3 is broken")},
        {tools[4], std::nullopt, bin + QStringLiteral("/wordless-tool"), QStringLiteral("no number")},
    };
    EXPECT_EQ(read, expected);
}

TEST(Toolchain, GivesAllFifteenRowsEvenWhenNothingIsInstalled)
{
    QTemporaryDir empty;
    QThreadPool pool;
    const QList<ToolVersion> read = Toolchain::readTools(empty.path(), pool);
    ASSERT_EQ(read.size(), 15);
    QStringList ids;
    for (const ToolVersion& row : read) {
        ids << row.tool.id;
        EXPECT_FALSE(row.isInstalled()) << row.tool.id.toStdString();
    }
    EXPECT_EQ(ids.join(u','), QStringLiteral("node,npm,pnpm,yarn,bun,deno,python,ruby,go,rust,cargo,java,swift,docker,git"));
}
