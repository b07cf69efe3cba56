#include "Features/Storage/UI/SpaceTreemap.h"

#include "Features/Storage/Space/SpaceTreemapLayout.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using namespace Features::Storage;

namespace {

QList<FolderItem> mapChildren()
{
    QList<FolderItem> children{
        {QStringLiteral("/h/Videos"), true, 6000, std::nullopt, 4, std::nullopt, FolderKind::other},
        {QStringLiteral("/h/notes.txt"), false, 3000, 3000, 1, std::nullopt, FolderKind::other},
    };
    // Enough small ones for a rest tile.
    for (int index = 0; index < SpaceTreemapLayout::tiledChildren; ++index)
        children.append({QStringLiteral("/h/small%1").arg(index), false, 10, 10, 1, std::nullopt, FolderKind::other});
    return children;
}

QPoint centreOf(const SpaceTreemapLayout::Map& map, const std::function<bool(const SpaceTreemapLayout::Tile&)>& which)
{
    for (const auto& tile : map.tiles) {
        if (which(tile))
            return tile.rect.center().toPoint();
    }
    ADD_FAILURE() << "no such tile";
    return {};
}

} // namespace

TEST(SpaceTreemapView, ClickSelectsDoubleClickOpensAndTheRestTileIgnoresBoth)
{
    SpaceTreemap map;
    map.resize(600, 400);
    const QList<FolderItem> children = mapChildren();
    map.setEntries(children);
    map.show();
    const auto laidOut = SpaceTreemapLayout::layout(children, map.size());
    ASSERT_EQ(laidOut.restCount, 2);
    const QPoint videos = centreOf(laidOut, [](const auto& tile) { return tile.child && tile.child->path.endsWith("Videos"); });
    const QPoint notes = centreOf(laidOut, [](const auto& tile) { return tile.child && tile.child->path.endsWith("notes.txt"); });
    const QPoint rest = centreOf(laidOut, [](const auto& tile) { return tile.isRest(); });

    QSignalSpy selected(&map, &SpaceTreemap::selectionRequested);
    QSignalSpy opened(&map, &SpaceTreemap::openRequested);
    QTest::mouseClick(&map, Qt::LeftButton, {}, notes);
    QTest::mouseClick(&map, Qt::LeftButton, {}, rest);
    QTest::mouseDClick(&map, Qt::LeftButton, {}, videos);
    QTest::mouseDClick(&map, Qt::LeftButton, {}, rest);

    ASSERT_GE(selected.size(), 1);
    EXPECT_EQ(selected.first().first().toString(), QStringLiteral("/h/notes.txt"));
    // The rest tile selects nothing: every selection is one of the children.
    for (const auto& call : selected)
        EXPECT_TRUE(std::any_of(children.begin(), children.end(), [&](const FolderItem& child) {
            return child.path == call.first().toString();
        })) << call.first().toString().toStdString();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().first().value<FolderItem>().path, QStringLiteral("/h/Videos"));

    QTest::mouseMove(&map, videos);
    EXPECT_EQ(map.hovered(), QStringLiteral("/h/Videos"));
    QTest::mouseMove(&map, rest);
    EXPECT_FALSE(map.hovered().has_value());
}

TEST(SpaceTreemapView, EachOwnTileIsAButtonThatSelectsOnPressAndOpensByName)
{
    SpaceTreemap map;
    map.resize(600, 400);
    map.setEntries(mapChildren());
    map.setSelection(QStringLiteral("/h/notes.txt"));
    map.show();
    QAccessibleInterface* whole = QAccessible::queryAccessibleInterface(&map);
    ASSERT_NE(whole, nullptr);
    // The rest tile is no button: the largest list names what it holds.
    ASSERT_EQ(whole->childCount(), SpaceTreemapLayout::tiledChildren);

    QAccessibleInterface* videos = nullptr;
    QAccessibleInterface* notes = nullptr;
    for (int index = 0; index < whole->childCount(); ++index) {
        QAccessibleInterface* tile = whole->child(index);
        ASSERT_NE(tile, nullptr);
        if (tile->text(QAccessible::Name) == QStringLiteral("Videos, 6.0 KB"))
            videos = tile;
        if (tile->text(QAccessible::Name).startsWith(QStringLiteral("notes.txt")))
            notes = tile;
    }
    ASSERT_NE(videos, nullptr);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(videos->role(), QAccessible::Button);
    EXPECT_EQ(whole->indexOfChild(videos), 0);
    EXPECT_TRUE(notes->state().selected);
    EXPECT_FALSE(videos->state().selected);

    QSignalSpy selected(&map, &SpaceTreemap::selectionRequested);
    QSignalSpy opened(&map, &SpaceTreemap::openRequested);
    QAccessibleActionInterface* actions = videos->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), (QStringList{QAccessibleActionInterface::pressAction(), QStringLiteral("Open")}));
    actions->doAction(QAccessibleActionInterface::pressAction());
    actions->doAction(QStringLiteral("Open"));
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().first().toString(), QStringLiteral("/h/Videos"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().first().value<FolderItem>().path, QStringLiteral("/h/Videos"));

    // A tile whose child went answers no more.
    map.setEntries({});
    EXPECT_EQ(whole->childCount(), 0);
    EXPECT_FALSE(videos->isValid());
}
