#include "Features/Snippets/AlfredImportPlan.h"

#include "Features/Snippets/AlfredCollection.h"

#include <gtest/gtest.h>

using Features::Snippets::AlfredCollection;
using Features::Snippets::AlfredImportItem;
using Features::Snippets::AlfredImportPlan;
using Features::Snippets::AlfredSnippetEntry;
using Features::Snippets::Snippet;

namespace {

AlfredSnippetEntry alfredEntry(const QString& name, const QString& keyword, const QString& text = QStringLiteral("text"),
                               bool autoExpands = true)
{
    return AlfredSnippetEntry{name, keyword, text, autoExpands};
}

struct AlfredPlanRow {
    QString trigger;
    bool isEnabled;
    std::optional<QString> reason;
    bool isDuplicate;

    bool operator==(const AlfredPlanRow&) const = default;
    friend void PrintTo(const AlfredPlanRow& row, std::ostream* out)
    {
        *out << '"' << row.trigger.toStdString() << "\" " << (row.isEnabled ? "on" : "off") << " "
             << row.reason.value_or(QStringLiteral("-")).toStdString() << (row.isDuplicate ? " duplicate" : "");
    }
};

QList<AlfredPlanRow> alfredPlanRows(const AlfredImportPlan& plan)
{
    QList<AlfredPlanRow> rows;
    for (const AlfredImportItem& item : plan.items)
        rows.append({item.snippet.trigger, item.snippet.isEnabled, item.reason, item.isDuplicate});
    return rows;
}

} // namespace

TEST(AlfredImportPlan, GivesEachEntryItsTriggerStateAndReason)
{
    const Snippet existingOff{QUuid::createUuid(), QStringLiteral(",here."), QStringLiteral("kept"), false};
    const Snippet existingOn{QUuid::createUuid(), QStringLiteral(",addr."), QStringLiteral("1 Road"), true};
    AlfredCollection collection;
    collection.prefix = QStringLiteral(",");
    collection.suffix = QStringLiteral(".");
    collection.unreadable = 2;
    collection.entries = {
        alfredEntry("Signature", "sig"),
        alfredEntry("Again", "sig"),
        alfredEntry("No keyword", ""),
        alfredEntry("Manual", "man", "text", false),
        alfredEntry("Here", "here", "kept"),
        alfredEntry("Address", "addr", "elsewhere"),
        alfredEntry("Blank", "blank", ""),
        alfredEntry("Spaced", "a b"),
        alfredEntry("Manual without keyword", "", "text", false),
    };
    const AlfredImportPlan plan = AlfredImportPlan::make(collection, {existingOff, existingOn});

    const auto problemOf = [](const QString& trigger, const QString& expansion) {
        return Snippet{QUuid::createUuid(), trigger, expansion, true}.problem();
    };
    const QList<AlfredPlanRow> expected{
        {",sig.", true, std::nullopt, false},
        {",sig.", false, QStringLiteral("Another snippet already uses ,sig."), false},
        {"", false, AlfredImportPlan::noKeyword, false},
        {",man.", false, AlfredImportPlan::notAutomatic, false},
        {",here.", true, AlfredImportPlan::alreadyHere, true},
        {",addr.", false, QStringLiteral("Another snippet already uses ,addr."), false},
        {",blank.", false, problemOf(",blank.", ""), false},
        {",a b.", false, problemOf(",a b.", "text"), false},
        {"", false, AlfredImportPlan::noKeyword, false},
    };
    EXPECT_EQ(alfredPlanRows(plan), expected);
    ASSERT_TRUE(expected[6].reason && expected[7].reason);

    EXPECT_EQ(plan.unreadable, 2);
    EXPECT_EQ(plan.importing().size(), 8);
    EXPECT_EQ(plan.enabledCount(), 1);
    EXPECT_EQ(plan.switchedOffCount(), 7);
    EXPECT_EQ(plan.duplicateCount(), 1);
    EXPECT_EQ(plan.items[0].name, QStringLiteral("Signature"));
    EXPECT_NE(plan.items[0].id, plan.items[1].id);
    EXPECT_NE(plan.items[0].snippet.id, plan.items[1].snippet.id);
}

TEST(AlfredImportPlan, ClashesCountExistingAndEarlierAcceptedSnippetsEitherWay)
{
    // Switched off, and one with a problem of its own: both still clash.
    const Snippet existing{QUuid::createUuid(), QStringLiteral(";ad"), QStringLiteral("x"), false};
    const Snippet composed{QUuid::createUuid(), QStringLiteral(";e\u0301"), QStringLiteral("x"), false};
    AlfredCollection collection;
    collection.entries = {alfredEntry("Longer", ";add"), alfredEntry("Fresh", ";zz"), alfredEntry("Shorter", ";z"),
                          alfredEntry("Precomposed", QStringLiteral(";\u00e9"))};
    const AlfredImportPlan plan = AlfredImportPlan::make(collection, {existing, composed});
    const QList<AlfredPlanRow> expected{
        {";add", false, QStringLiteral("This starts with ;ad, which would always fire first"), false},
        {";zz", true, std::nullopt, false},
        {";z", false, QStringLiteral(";zz starts with this, so this would always fire first"), false},
        {QStringLiteral(";\u00e9"), false, QStringLiteral("Another snippet already uses ;e\u0301"), false},
    };
    EXPECT_EQ(alfredPlanRows(plan), expected);
}

TEST(AlfredImportPlan, CountsPlaceholdersOfImportedItemsOnly)
{
    const Snippet existing{QUuid::createUuid(), QStringLiteral("dd"), QStringLiteral("{date}"), true};
    AlfredCollection collection;
    collection.entries = {alfredEntry("Date", "dd", "{date:long}"),
                          alfredEntry("Greeting", "hi", "Hello {name}, {date:medium} at {time:h:mm a}")};
    const AlfredImportPlan plan = AlfredImportPlan::make(collection, {existing});
    ASSERT_TRUE(plan.items[0].isDuplicate);
    EXPECT_TRUE(plan.items[0].adjustedPlaceholders.isEmpty());
    EXPECT_EQ(plan.items[1].snippet.expansion, QStringLiteral("Hello {name}, {date} at {date:h:mm a}"));
    EXPECT_EQ(plan.keptPlaceholderCount(), 1);
    EXPECT_EQ(plan.adjustedPlaceholderCount(), 2);
    EXPECT_EQ(plan.importing().size(), 1);
    EXPECT_EQ(AlfredImportPlan::make(AlfredCollection{}, {existing}), AlfredImportPlan{});
}

TEST(AlfredCollection, SortsNamesAsAFileManagerDoesKeepingTies)
{
    AlfredCollection collection;
    collection.entries = {alfredEntry("Item 10", "a"), alfredEntry("item 2", "b"), alfredEntry("Item 1", "c"),
                          alfredEntry("ITEM 2", "d"), alfredEntry("", "e")};
    collection.sortEntriesByName();
    QStringList keywords;
    for (const AlfredSnippetEntry& entry : collection.entries)
        keywords.append(entry.keyword);
    EXPECT_EQ(keywords, (QStringList{"e", "c", "b", "d", "a"}));
}
