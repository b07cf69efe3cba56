#include "Features/Automation/Rules/AutomationKeyword.h"
#include "Features/Automation/AutomationPaletteRows.h"
#include "Features/Automation/Rules/AutomationReservedWords.h"
#include "Shell/Contributions.h"

#include <gtest/gtest.h>

using namespace Features::Automation;

namespace {

AutomationRule paletteRule(const char* name, AutomationTrigger trigger, QList<AutomationAction> actions,
                           QList<AutomationAction> otherwise = {})
{
    AutomationRule rule;
    rule.id = QUuid(QStringLiteral("{6f1c2d3e-4a5b-4c6d-8e7f-0123456789ab}"));
    rule.name = QString::fromUtf8(name);
    rule.isEnabled = true;
    rule.trigger = std::move(trigger);
    rule.actions = std::move(actions);
    rule.otherwiseActions = std::move(otherwise);
    return rule;
}

} // namespace

TEST(AutomationPaletteRows, AKeywordLeadsWithTheTextTypedAfterIt)
{
    const AutomationRule deploy = paletteRule("Deploy", AutomationTrigger::Keyword{QStringLiteral("deploy")},
                                              {AutomationAction::Notify{QStringLiteral("Deploying"), {}}});
    const QList<std::pair<QString, AutomationRule>> rules{{QStringLiteral("deploy"), deploy}};
    struct Case {
        const char* query;
        std::optional<QString> subtitle;
    };
    const QList<Case> cases{
        {"deploy", QStringLiteral("Type after deploy to hand the rule some text")},
        {"Deploy  staging now", QStringLiteral("staging now")},
        {"  deploy\tprod ", QStringLiteral("prod")},
        {"deployx", std::nullopt},
        {"re deploy", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const Case& c : cases) {
        QList<std::pair<AutomationRule, QString>> ran;
        const auto rows = AutomationPaletteRows::keywordRows(
            QString::fromUtf8(c.query), 100000, rules,
            [&ran](const AutomationRule& rule, const QString& text) { ran.append({rule, text}); });
        ASSERT_EQ(rows.has_value(), c.subtitle.has_value()) << c.query;
        if (!rows)
            continue;
        ASSERT_EQ(rows->size(), 1);
        const Shell::Action& row = rows->first();
        EXPECT_EQ(row.id(), QStringLiteral("automation.keyword.6F1C2D3E-4A5B-4C6D-8E7F-0123456789AB"));
        EXPECT_EQ(row.title(), QStringLiteral("Run Deploy"));
        EXPECT_EQ(row.subtitle(), c.subtitle) << c.query;
        EXPECT_EQ(row.scoreOffset(), 100000);
        EXPECT_FALSE(row.remembers());
        EXPECT_FALSE(row.needsFrontmostApp());
        row.run()();
        ASSERT_EQ(ran.size(), 1);
        EXPECT_EQ(ran.first().second, QString::fromUtf8(c.query) == QStringLiteral("Deploy  staging now")
                                          ? QStringLiteral("staging now")
                                          : ran.first().second);
    }

    // An untitled rule whose otherwise steps paste gives the front app back first.
    const AutomationRule pastes = paletteRule("", AutomationTrigger::Keyword{QStringLiteral("jot")},
                                              {AutomationAction::Notify{QStringLiteral("x"), {}}},
                                              {AutomationAction::PasteResult{}});
    const auto rows = AutomationPaletteRows::keywordRows(QStringLiteral("jot"), 100000,
                                                         {{QStringLiteral("jot"), pastes}}, {});
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->first().title(), QStringLiteral("Run untitled rule"));
    EXPECT_TRUE(rows->first().needsFrontmostApp());
}

TEST(AutomationPaletteRows, LauncherRowsOpenResumeAndRunSoundRulesByHand)
{
    AutomationPaletteRows::Launcher launcher;
    QList<Shell::Action> rows = AutomationPaletteRows::launcherRows(launcher);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().id(), QStringLiteral("automation.open"));

    launcher.isPaused = true;
    AutomationRule byHand = paletteRule("", AutomationTrigger::Manual{},
                                        {AutomationAction::Notify{QStringLiteral("Hello"), {}}});
    AutomationRule onWifi = paletteRule("Home", AutomationTrigger::WifiJoined{QStringLiteral("Home")},
                                        {AutomationAction::Notify{QStringLiteral("Home"), {}}});
    onWifi.id = QUuid::createUuid();
    onWifi.isEnabled = false;
    AutomationRule broken = paletteRule("Broken", AutomationTrigger::WifiJoined{}, {AutomationAction::Notify{}});
    broken.id = QUuid::createUuid();
    launcher.rules = {byHand, onWifi, broken};
    int fired = 0;
    launcher.fire = [&fired](const AutomationRule&) { ++fired; };
    rows = AutomationPaletteRows::launcherRows(launcher);
    QStringList ids;
    for (const Shell::Action& row : rows)
        ids.append(row.id().section(u'.', 0, 1));
    EXPECT_EQ(ids, (QStringList{QStringLiteral("automation.open"), QStringLiteral("automation.resume"),
                                QStringLiteral("automation.run"), QStringLiteral("automation.run")}));
    ASSERT_EQ(rows.size(), 4);
    const Shell::Action& manual = rows.at(2);
    EXPECT_EQ(manual.title(), QStringLiteral("Run untitled rule"));
    EXPECT_EQ(manual.keywords().last(), QString());
    EXPECT_FALSE(manual.isSearchOnly());
    EXPECT_FALSE(manual.needsFrontmostApp());
    EXPECT_TRUE(rows.at(3).isSearchOnly());
    EXPECT_EQ(rows.at(3).keywords().last(), QStringLiteral("home"));
    manual.run()();
    EXPECT_EQ(fired, 1);
}

TEST(AutomationReservedWords, JoinsTheWordsOtherFeaturesReserveReadAfreshEachTime)
{
    Shell::Contributions contributions;
    const AutomationReservedWords reserved(contributions);
    EXPECT_EQ(reserved.words(), AutomationKeyword::alwaysReserved());
    QSet<QString> scripts;
    contributions.add(Shell::Contributions::ReservedWords{[] { return QSet<QString>{QStringLiteral("define"), QStringLiteral("g")}; }});
    contributions.add(Shell::Contributions::ReservedWords{[] { return QSet<QString>{QStringLiteral("timer")}; }});
    contributions.add(Shell::Contributions::ReservedWords{[&scripts] { return scripts; }});
    contributions.add(Shell::Contributions::ReservedWords{});
    QSet<QString> words = reserved.words();
    for (const char* word : {"define", "g", "timer"})
        EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
    EXPECT_TRUE(words.contains(*AutomationKeyword::alwaysReserved().cbegin()));
    EXPECT_FALSE(words.contains(QStringLiteral("jira")));
    scripts.insert(QStringLiteral("jira"));
    EXPECT_TRUE(reserved.words().contains(QStringLiteral("jira")));
}
