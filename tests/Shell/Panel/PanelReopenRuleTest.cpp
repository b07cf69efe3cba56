#include "Shell/Panel/PanelReopenRule.h"

#include "Core/Settings/Defaults.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Core::PanelSection;
using Shell::PanelReopen;
using Shell::PanelReopenRule;
using TimePoint = PanelReopenRule::TimePoint;
using std::chrono::milliseconds;
using std::chrono::seconds;

const QList<PanelSection> offered{PanelSection::system, PanelSection::network, PanelSection::battery};
const TimePoint hiddenAt = TimePoint(seconds(1000));

struct ReopenCase {
    PanelReopen rule;
    milliseconds sinceHidden;
    bool reopens;
};

// Printed by its fields: printed as bytes, its padding would be read unset.
void PrintTo(const ReopenCase& row, std::ostream* out)
{
    *out << "rule " << int(row.rule) << ", " << row.sinceHidden.count() << " ms, reopens " << row.reopens;
}

class PanelReopenAfter : public ::testing::TestWithParam<ReopenCase> {};

TEST_P(PanelReopenAfter, ReopensTheLastSectionOnlyAsTheRuleAllows)
{
    const ReopenCase& row = GetParam();
    const std::optional<PanelSection> opened = PanelReopenRule::sectionToReopen(
        row.rule, PanelSection::network, offered, hiddenAt, hiddenAt + row.sinceHidden);
    EXPECT_EQ(opened, row.reopens ? std::optional(PanelSection::network) : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Reopen, PanelReopenAfter,
    ::testing::Values(ReopenCase{PanelReopen::briefly, milliseconds(0), true},
                      ReopenCase{PanelReopen::briefly, seconds(59), true},
                      ReopenCase{PanelReopen::briefly, seconds(60), true},
                      ReopenCase{PanelReopen::briefly, seconds(60) + milliseconds(1), false},
                      ReopenCase{PanelReopen::briefly, seconds(61), false},
                      // A clock that went back never reopens.
                      ReopenCase{PanelReopen::briefly, milliseconds(-1), false},
                      ReopenCase{PanelReopen::always, seconds(3600), true},
                      ReopenCase{PanelReopen::home, seconds(1), false}),
    [](const ::testing::TestParamInfo<ReopenCase>& info) { return "Row" + std::to_string(info.index); });

TEST(PanelReopenRule, NeverReopensASectionThatIsGoneOrWasNeverLeftOpen)
{
    const TimePoint soon = hiddenAt + seconds(5);
    EXPECT_EQ(PanelReopenRule::sectionToReopen(PanelReopen::always, PanelSection::timer, offered, hiddenAt, soon),
              std::nullopt);
    EXPECT_EQ(PanelReopenRule::sectionToReopen(PanelReopen::always, std::nullopt, offered, hiddenAt, soon),
              std::nullopt);
    EXPECT_EQ(PanelReopenRule::sectionToReopen(PanelReopen::briefly, PanelSection::system, offered, std::nullopt,
                                               soon),
              std::nullopt);
}

TEST(PanelReopenRule, ReadsTheStoredRuleWithBrieflyForAnythingElse)
{
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    EXPECT_EQ(PanelReopenRule::read(defaults), PanelReopen::briefly);
    const std::pair<QString, PanelReopen> rows[] = {
        {QStringLiteral("home"), PanelReopen::home},
        {QStringLiteral("always"), PanelReopen::always},
        {QStringLiteral("briefly"), PanelReopen::briefly},
        {QStringLiteral("Always"), PanelReopen::briefly},
        {QStringLiteral("sometimes"), PanelReopen::briefly},
    };
    for (const auto& [stored, rule] : rows) {
        store.setObject(PanelReopenRule::settingsKey, stored);
        EXPECT_EQ(PanelReopenRule::read(defaults), rule) << stored.toStdString();
    }
    store.setObject(PanelReopenRule::settingsKey, 2);
    EXPECT_EQ(PanelReopenRule::read(defaults), PanelReopen::briefly);
}

} // namespace
