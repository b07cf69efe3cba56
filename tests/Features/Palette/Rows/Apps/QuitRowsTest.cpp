#include "Features/Palette/Rows/Apps/QuitRows.h"

#include <gtest/gtest.h>

using Shell::Action;
using Features::Palette::QuitRows;

namespace {

Platform::RunningApplication runningApp(std::optional<QString> id, std::optional<QString> name, qint32 pid, QList<quint64> windows,
                       bool isRegular = true)
{
    return {std::move(id), std::move(name), pid, std::nullopt, std::move(windows), isRegular};
}

// This program (pid 1), the file manager, an editor and the desktop's panel.
QuitRows::Inputs desktop()
{
    return {
        .running = {runningApp(QStringLiteral("tessary"), QStringLiteral("Tessary"), 1, {10}),
                    runningApp(QStringLiteral("org.gnome.Nautilus"), QStringLiteral("Files"), 20, {21, 22}),
                    runningApp(QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor"), 30, {31}),
                    runningApp(QStringLiteral("gnome-panel"), QStringLiteral("Panel"), 40, {}, false)},
        .ownID = QStringLiteral("tessary"),
        .ownPid = 1,
        .fileManagerID = QStringLiteral("org.gnome.Nautilus"),
    };
}

Platform::RunningApplication textEditor()
{
    return runningApp(QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor"), 30, {31});
}

struct WindowCloser {
    QList<QList<quint64>> calls;
    QuitRows::Close hook()
    {
        return [this](const QList<quint64>& windows) { calls.append(windows); };
    }
};

QStringList quitRowIds(const QList<Action>& rows)
{
    QStringList ids;
    for (const Action& row : rows)
        ids.append(row.id());
    return ids;
}

const Action& quitOthersRow(const QList<Action>& rows)
{
    return rows.last();
}

} // namespace

TEST(QuitRows, TheFileManagerInFrontIsOfferedButSparedByQuittingTheOthers)
{
    QuitRows::Inputs inputs = desktop();
    inputs.frontID = QStringLiteral("org.gnome.Nautilus");
    inputs.frontName = QStringLiteral("Files");
    WindowCloser closer;
    const QList<Action> rows = QuitRows::build(inputs, closer.hook());

    ASSERT_EQ(quitRowIds(rows), (QStringList{"quit.org.gnome.Nautilus.20", "quit.org.gnome.TextEditor.30", "quit.others"}));
    EXPECT_EQ(rows[0].title(), "Quit Files");
    EXPECT_EQ(rows[0].subtitle(), "The app in front");
    EXPECT_EQ(rows[1].title(), "Quit Text Editor");
    EXPECT_EQ(rows[1].subtitle(), "Running");
    EXPECT_EQ(rows[1].keywords(), (QStringList{"quit", "close", "exit", "text editor"}));
    EXPECT_EQ(rows[1].group(), "Apps");
    EXPECT_EQ(rows[1].symbol(), "xmark.app");
    EXPECT_TRUE(rows[1].isSearchOnly());
    EXPECT_FALSE(rows[1].remembers());

    EXPECT_EQ(quitOthersRow(rows).title(), "Quit every app but Files");
    EXPECT_EQ(quitOthersRow(rows).subtitle(), "1 app, asked to save first");
    EXPECT_EQ(quitOthersRow(rows).requirement(), std::nullopt);
    EXPECT_EQ(quitOthersRow(rows).symbol(), "xmark.rectangle.portrait");
    EXPECT_EQ(quitOthersRow(rows).keywords(), (QStringList{"quit all", "close all", "quit others", "clean up", "apps"}));
    EXPECT_TRUE(quitOthersRow(rows).isSearchOnly());

    quitOthersRow(rows).run()();
    EXPECT_EQ(closer.calls, (QList<QList<quint64>>{{31}}));
    rows[0].run()();
    EXPECT_EQ(closer.calls.last(), (QList<quint64>{21, 22})) << "a row closes every window seen at build";
}

TEST(QuitRows, QuittingTheOthersFollowsWhatIsInFrontAndRunning)
{
    const struct {
        const char* name;
        QList<Platform::RunningApplication> extra;
        std::optional<QString> frontID;
        std::optional<QString> frontName;
        QString title;
        std::optional<QString> subtitle;
        std::optional<QString> requirement;
        QList<QList<quint64>> closed;
    } cases[] = {
        {"only this program and the file manager", {}, QStringLiteral("org.gnome.Nautilus"), QStringLiteral("Files"),
         "Quit every app but Files", std::nullopt, QStringLiteral("Nothing else is open"), {}},
        {"nothing in front", {textEditor()}, std::nullopt, std::nullopt, "Quit every app but the one in front",
         QStringLiteral("1 app, asked to save first"), std::nullopt, {{31}}},
        {"an app without a name is asked but not counted",
         {textEditor(), runningApp(std::nullopt, std::nullopt, 50, {51})}, QStringLiteral("org.gnome.TextEditor"),
         QStringLiteral("Text Editor"), "Quit every app but Text Editor", std::nullopt,
         QStringLiteral("Nothing else is open"), {{51}}},
        {"two apps", {textEditor(), runningApp(QStringLiteral("firefox"), QStringLiteral("Firefox"), 60, {61})},
         std::nullopt, std::nullopt, "Quit every app but the one in front",
         QStringLiteral("2 apps, each asked to save first"), std::nullopt, {{31}, {61}}},
        {"two instances of one app", {textEditor(), runningApp(QStringLiteral("firefox"), QStringLiteral("Firefox"), 60, {61}),
                                      runningApp(QStringLiteral("firefox"), QStringLiteral("Firefox"), 70, {71})},
         QStringLiteral("org.gnome.TextEditor"), QStringLiteral("Text Editor"), "Quit every app but Text Editor",
         QStringLiteral("1 app, asked to save first"), std::nullopt, {{61, 71}}},
    };
    for (const auto& example : cases) {
        QuitRows::Inputs inputs = desktop();
        inputs.running.removeAt(2);
        inputs.running += example.extra;
        inputs.frontID = example.frontID;
        inputs.frontName = example.frontName;
        WindowCloser closer;
        const QList<Action> rows = QuitRows::build(inputs, closer.hook());
        EXPECT_EQ(quitOthersRow(rows).title(), example.title) << example.name;
        EXPECT_EQ(quitOthersRow(rows).subtitle(), example.subtitle) << example.name;
        EXPECT_EQ(quitOthersRow(rows).requirement(), example.requirement) << example.name;
        quitOthersRow(rows).run()();
        EXPECT_EQ(closer.calls, example.closed) << example.name;
    }
}

TEST(QuitRows, NeitherThisProgramNorThePanelsNorAnUnnamedAppGetARow)
{
    QuitRows::Inputs inputs = desktop();
    inputs.running += runningApp(std::nullopt, std::nullopt, 50, {51});
    inputs.running += runningApp(QStringLiteral("firefox"), QStringLiteral("Firefox"), 60, {61});
    // This program's own process under another name is still this program.
    inputs.running += runningApp(QStringLiteral("Tessary"), QStringLiteral("Tessary"), 1, {11});
    const QList<Action> rows = QuitRows::build(inputs, [](const QList<quint64>&) {});
    EXPECT_EQ(quitRowIds(rows), (QStringList{"quit.org.gnome.Nautilus.20", "quit.org.gnome.TextEditor.30",
                                        "quit.firefox.60", "quit.others"}));
}

// Two xterms, each its own process, are one app to quit: one row, which
// closes the windows of both; the same for an app known only by its name.
TEST(QuitRows, TheProcessesOfOneAppGiveOneRow)
{
    for (const std::optional<QString>& id : {std::optional(QStringLiteral("xterm")), std::optional<QString>()}) {
        QuitRows::Inputs inputs = desktop();
        inputs.running = {runningApp(id, QStringLiteral("XTerm"), 80, {81}), runningApp(id, QStringLiteral("XTerm"), 90, {91})};
        inputs.frontID = id;
        inputs.frontName = QStringLiteral("XTerm");
        WindowCloser closer;
        const QList<Action> rows = QuitRows::build(inputs, closer.hook());
        ASSERT_EQ(quitRowIds(rows), (QStringList{"quit." + id.value_or(QStringLiteral("XTerm")) + ".80", "quit.others"}));
        EXPECT_EQ(rows.first().title(), "Quit XTerm");
        rows.first().run()();
        EXPECT_EQ(closer.calls, (QList<QList<quint64>>{{81, 91}}));
    }
}

TEST(QuitRows, AnAppWithoutAnIdIsKnownByItsName)
{
    QuitRows::Inputs inputs = desktop();
    inputs.running = {runningApp(std::nullopt, QStringLiteral("xterm"), 80, {81})};
    const QList<Action> rows = QuitRows::build(inputs, [](const QList<quint64>&) {});
    EXPECT_EQ(rows.first().id(), "quit.xterm.80");
}
