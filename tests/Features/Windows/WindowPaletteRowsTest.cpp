#include "Features/Windows/WindowPaletteRows.h"

#include <gtest/gtest.h>

using Features::Windows::WindowLayout;
using Features::Windows::WindowPaletteRows;
using Features::Windows::WindowPosition;

TEST(WindowPaletteRows, EighteenRowsWithoutLayoutsEachCarryingTheRequirement)
{
    const QString needs = QStringLiteral("Needs an X11 session");
    QList<Shell::Action> rows = WindowPaletteRows::rows({needs, 1, {}}, {});
    ASSERT_EQ(rows.size(), 18);
    EXPECT_EQ(rows.last().id(), QStringLiteral("windows.putBack"));
    EXPECT_EQ(rows.at(13).id(), QStringLiteral("windows.maximise"));
    EXPECT_EQ(rows.at(13).title(), QStringLiteral("Fill the screen"));
    for (const Shell::Action& row : rows) {
        EXPECT_TRUE(row.needsFrontmostApp()) << row.id().toStdString();
        const bool display = row.id().startsWith(QStringLiteral("windows.display."));
        EXPECT_EQ(row.requirement(), display ? QStringLiteral("Only one display") : needs) << row.id().toStdString();
    }

    // Shown before typing: only the display rows and putting back.
    QStringList listed;
    for (const Shell::Action& row : rows)
        if (!row.isSearchOnly())
            listed.append(row.id());
    EXPECT_EQ(listed, (QStringList{QStringLiteral("windows.display.next"), QStringLiteral("windows.display.previous"),
                                   QStringLiteral("windows.putBack")}));

    WindowLayout work{QUuid(QStringLiteral("{0b6a55c2-2f3e-4c5d-9a1b-7e0f00c0ffee}")), QStringLiteral("Work"), {}};
    int applied = 0;
    rows = WindowPaletteRows::rows({std::nullopt, 2, {work}}, {.apply = [&applied](const WindowLayout&) { ++applied; }});
    ASSERT_EQ(rows.size(), 19);
    const Shell::Action& layout = rows.last();
    EXPECT_EQ(layout.id(), QStringLiteral("windows.layout.0B6A55C2-2F3E-4C5D-9A1B-7E0F00C0FFEE"));
    EXPECT_EQ(layout.title(), QStringLiteral("Apply layout: Work"));
    EXPECT_EQ(layout.keywords().last(), QStringLiteral("work"));
    EXPECT_TRUE(layout.isSearchOnly());
    layout.run()();
    EXPECT_EQ(applied, 1);
    for (const Shell::Action& row : rows)
        EXPECT_FALSE(row.requirement()) << row.id().toStdString();
}

TEST(WindowPaletteRows, WordsFindTheirPositions)
{
    const QList<Shell::Action> rows = WindowPaletteRows::rows({std::nullopt, 2, {}}, {});
    const auto answers = [&rows](const char* word, const char* id) {
        for (const Shell::Action& row : rows)
            if (row.id() == QLatin1String(id))
                return row.keywords().contains(QString::fromLatin1(word));
        return false;
    };
    for (const char* word : {"zoom", "full screen", "maximize"})
        EXPECT_TRUE(answers(word, "windows.maximise")) << word;
    for (const char* word : {"center", "middle"}) {
        EXPECT_TRUE(answers(word, "windows.centre")) << word;
        EXPECT_TRUE(answers(word, "windows.centreThird")) << word;
    }
    EXPECT_TRUE(answers("snap", "windows.topLeft"));
    EXPECT_TRUE(answers("tile", "windows.rightTwoThirds"));
    EXPECT_FALSE(answers("zoom", "windows.leftHalf"));
}
