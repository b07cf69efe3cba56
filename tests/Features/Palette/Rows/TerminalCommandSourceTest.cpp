#include "Features/Palette/Rows/TerminalCommandSource.h"

#include "Core/Settings/Defaults.h"
#include "Features/Palette/TerminalChoice.h"
#include "Features/Palette/TerminalLauncher.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/VirtualDisplay.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::Palette::TerminalChoice;
using Features::Palette::TerminalCommandSource;

TEST(TerminalCommandSource, AGreaterThanSignRunsTheRestAndABareOneAnswersWithNothing)
{
    QStringList ran;
    TerminalCommandSource source({.name = [] { return QStringLiteral("Terminal"); },
                                  .run = [&ran](const QString& command) -> std::optional<QString> {
                                      ran.append(command);
                                      return std::nullopt;
                                  }});
    const struct {
        const char* query;
        std::optional<int> rows; // nothing: the query is passed on
        const char* subtitle;
    } cases[] = {
        {">", 0, ""},
        {">   ", 0, ""},
        {" \t> \t", 0, ""},
        {"  > ls -la  ", 1, "ls -la"},
        {">printf 'a  b' > \"x y\"", 1, "printf 'a  b' > \"x y\""},
        {"ls > out", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const std::optional<QList<Shell::Action>> rows = source.answer(QString::fromUtf8(c.query));
        ASSERT_EQ(rows.has_value(), c.rows.has_value()) << c.query;
        if (!rows)
            continue;
        ASSERT_EQ(rows->size(), *c.rows) << c.query;
        if (rows->isEmpty())
            continue;
        const Shell::Action& row = rows->first();
        EXPECT_EQ(row.id(), QStringLiteral("command.terminal"));
        EXPECT_EQ(row.title(), QStringLiteral("Run in Terminal"));
        EXPECT_EQ(row.subtitle(), QString::fromUtf8(c.subtitle));
        EXPECT_EQ(row.group(), QStringLiteral("Terminal"));
        EXPECT_EQ(row.scoreOffset(), 100000);
        EXPECT_FALSE(row.remembers());
        row.run()();
        EXPECT_EQ(ran.last(), QString::fromUtf8(c.subtitle)) << "the command reaches the terminal as typed";
    }
}

TEST(TerminalCommandSource, TheTitleNamesTheStoredTerminal)
{
    for (const auto& [stored, title] : {std::pair{"", "Run in Terminal"}, std::pair{"defaultHandler", "Run in Default terminal"},
                                        std::pair{"iTerm", "Run in Terminal"}}) {
        Platform::Fake::FakeUserDefaults store;
        Core::Defaults defaults{store};
        if (*stored)
            TerminalChoice::store(defaults, TerminalChoice::fromRawValue(QString::fromLatin1(stored)));
        TerminalCommandSource source({.name = [&defaults] { return TerminalChoice::label(TerminalChoice::stored(defaults), true); },
                                      .run = [](const QString&) -> std::optional<QString> { return std::nullopt; }});
        EXPECT_EQ(source.answer(QStringLiteral("> ls"))->first().title(), QString::fromLatin1(title)) << stored;
    }
}

// The real system terminal on a private display runs the command as one
// argument: quotes, spaces and the redirection reach sh untouched.
TEST(TerminalCommandSource, ARealTerminalRunsTheCommandWithItsQuotesIntact)
{
    if (!QFileInfo(QStringLiteral("/usr/bin/x-terminal-emulator")).isExecutable())
        GTEST_SKIP() << "No x-terminal-emulator here (scripts/setup installs xterm)";
    VirtualDisplay display;
    if (!display.isRunning())
        GTEST_SKIP() << display.problem().toStdString();
    const QByteArray previousDisplay = qgetenv("DISPLAY");
    qputenv("DISPLAY", display.name());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString target = folder.filePath(QStringLiteral("it's done.txt"));
    Features::Palette::TerminalLauncher launcher =
        Features::Palette::TerminalLauncher::system([] { return TerminalChoice::App::terminal; });
    TerminalCommandSource source({.name = [] { return QStringLiteral("Terminal"); },
                                  .run = [&launcher](const QString& command) -> std::optional<QString> {
                                      if (const auto failure = launcher.run(command))
                                          return Features::Palette::TerminalLauncher::failureName(*failure);
                                      return std::nullopt;
                                  }});
    QString quoted = target;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    const QString query = QStringLiteral("> printf '%s' \"ok\" > '") + quoted + u'\'';
    const std::optional<QList<Shell::Action>> rows = source.answer(query);
    ASSERT_TRUE(rows && rows->size() == 1);
    rows->first().run()();
    const bool written = eventually([&target] {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) && file.readAll() == "ok";
    }, 15000);
    if (previousDisplay.isEmpty())
        qunsetenv("DISPLAY");
    else
        qputenv("DISPLAY", previousDisplay);
    EXPECT_TRUE(written) << "the terminal did not write " << target.toStdString();
}
