#include "Features/Snippets/AlfredImportSummary.h"

#include "Features/Snippets/AlfredImportPlan.h"

#include <gtest/gtest.h>

using Features::Snippets::AlfredImportItem;
using Features::Snippets::AlfredImportPlan;
using Features::Snippets::AlfredImportSummary;
using Features::Snippets::Snippet;

namespace {

AlfredImportItem alfredItem(bool isEnabled, bool isDuplicate = false, QStringList kept = {}, QStringList adjusted = {})
{
    return AlfredImportItem{QUuid::createUuid(),
                            QStringLiteral("Name"),
                            Snippet{QUuid::createUuid(), QStringLiteral(";t"), QStringLiteral("x"), isEnabled},
                            isEnabled ? std::nullopt : std::optional<QString>(QStringLiteral("why")),
                            isDuplicate,
                            std::move(kept),
                            std::move(adjusted)};
}

QStringList alfredLineTexts(const AlfredImportPlan& plan)
{
    QStringList texts;
    for (const AlfredImportSummary::Line& line : AlfredImportSummary::lines(plan))
        texts.append(line.text);
    return texts;
}

} // namespace

TEST(AlfredImportSummary, CountsEachLineInTheSingularOrPlural)
{
    const struct {
        AlfredImportPlan plan;
        QStringList lines;
        QString button;
    } cases[] = {
        {AlfredImportPlan{{alfredItem(true)}, 1},
         {"1 snippet ready to expand", "1 file in the archive was not a snippet"},
         "Import 1"},
        {AlfredImportPlan{{alfredItem(true), alfredItem(true), alfredItem(false)}, 2},
         {"2 snippets ready to expand", "1 snippet imported switched off, each with its reason below",
          "2 files in the archive were not a snippet"},
         "Import 3"},
        {AlfredImportPlan{{alfredItem(false, true)}, 0},
         {"0 snippets ready to expand", "1 snippet already here, left out"},
         "Nothing to Import"},
        {AlfredImportPlan{{alfredItem(false, true), alfredItem(false, true)}, 0},
         {"0 snippets ready to expand", "2 snippets already here, left out"},
         "Nothing to Import"},
        {AlfredImportPlan{{alfredItem(true, false, {"{a}"}, {"{date:long}"}),
                           alfredItem(false, false, {"{b}", "{c}"}, {"{time:short}"})},
                          0},
         {"1 snippet ready to expand", "1 snippet imported switched off, each with its reason below",
          "2 date or time placeholders changed to Tessary's nearest",
          "3 Alfred placeholders Tessary does not have, typed as written"},
         "Import 2"},
        {AlfredImportPlan{{alfredItem(true, false, {"{a}"}, {"{date:long}"})}, 0},
         {"1 snippet ready to expand", "1 date or time placeholder changed to Tessary's nearest",
          "1 Alfred placeholder Tessary does not have, typed as written"},
         "Import 1"},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(alfredLineTexts(example.plan), example.lines);
        EXPECT_EQ(AlfredImportSummary::importTitle(example.plan), example.button);
        EXPECT_EQ(AlfredImportSummary::canImport(example.plan), example.button != QLatin1String("Nothing to Import"));
    }
}

TEST(AlfredImportSummary, RowsShowTheTriggerOrItsAbsenceOnOneLine)
{
    AlfredImportItem item = alfredItem(false, false, {"{name}", "{clipboard:2}"});
    item.snippet.trigger.clear();
    item.snippet.expansion = QStringLiteral("Dear you,\nthanks\n");
    item.reason = AlfredImportPlan::noKeyword;
    const AlfredImportSummary::Row row = AlfredImportSummary::row(item);
    EXPECT_EQ(row, (AlfredImportSummary::Row{"pause.circle", AlfredImportSummary::Tone::orange, "no trigger", "Name",
                                             "Dear you, thanks ", AlfredImportPlan::noKeyword,
                                             QStringLiteral("Typed as written: {name} {clipboard:2}")}));
    EXPECT_EQ(AlfredImportSummary::row(alfredItem(true)).symbol, QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(AlfredImportSummary::row(alfredItem(false, true)).symbol, QStringLiteral("equal.circle"));
    EXPECT_EQ(AlfredImportSummary::row(alfredItem(true)).keptPlaceholders, std::nullopt);
}
