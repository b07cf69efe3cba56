#include "Features/Clipboard/ClipboardSectionModel.h"

#include <gtest/gtest.h>

using Features::Clipboard::ClipboardEntry;
using Features::Clipboard::ClipboardSectionModel;

namespace {

ClipboardEntry sectionEntry(const QString& text, bool pinned)
{
    ClipboardEntry entry;
    entry.id = QUuid::createUuid();
    entry.payload = Core::Payload::text(text);
    entry.isPinned = pinned;
    return entry;
}

} // namespace

TEST(ClipboardSectionModel, CountsClearTitlesAndTheFourShown)
{
    EXPECT_EQ(ClipboardSectionModel::countLine(0), "0 items kept");
    EXPECT_EQ(ClipboardSectionModel::countLine(1), "1 item kept");
    EXPECT_EQ(ClipboardSectionModel::countLine(12), "12 items kept");
    EXPECT_EQ(ClipboardSectionModel::clearTitle(1), "Clear 1 unpinned entry?");
    EXPECT_EQ(ClipboardSectionModel::clearTitle(12), "Clear 12 unpinned entries?");

    QList<ClipboardEntry> entries{sectionEntry("a", true), sectionEntry("b", true)};
    EXPECT_EQ(ClipboardSectionModel::unpinnedCount(entries), 0);
    for (int index = 0; index < 8; ++index)
        entries.append(sectionEntry(QString::number(index), false));
    EXPECT_EQ(ClipboardSectionModel::unpinnedCount(entries), 8);
    const QList<ClipboardEntry> shown = ClipboardSectionModel::shown(entries);
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown, entries.first(4));
    EXPECT_EQ(ClipboardSectionModel::shown(entries.first(2)).size(), 2);
    EXPECT_EQ(ClipboardSectionModel::rowTooltip(true), "Paste into the app in front");
    EXPECT_EQ(ClipboardSectionModel::rowTooltip(false), "Copy");
}

// The tick moves from A to B, and A's removal, when due, leaves B's tick;
// using the ticked entry again does not make it last longer, but a return
// to A after B is a tick of its own.
TEST(ClipboardSectionModel, TheTickMovesAndOnlyItsOwnRemovalTakesItAway)
{
    const QUuid a = QUuid::createUuid();
    const QUuid b = QUuid::createUuid();
    ClipboardSectionModel model;
    const int firstA = model.markCopied(a);
    const int firstB = model.markCopied(b);
    EXPECT_EQ(model.copied(), b);
    model.expire(firstA);
    EXPECT_EQ(model.copied(), b);
    model.expire(firstB);
    EXPECT_EQ(model.copied(), std::nullopt);

    const int once = model.markCopied(a);
    EXPECT_EQ(model.markCopied(a), once);
    model.expire(once);
    EXPECT_EQ(model.copied(), std::nullopt);

    const int earlierA = model.markCopied(a);
    model.markCopied(b);
    const int laterA = model.markCopied(a);
    model.expire(earlierA);
    EXPECT_EQ(model.copied(), a);
    model.expire(laterA);
    EXPECT_EQ(model.copied(), std::nullopt);
}
