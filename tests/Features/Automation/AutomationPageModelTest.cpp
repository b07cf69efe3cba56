#include "Features/Automation/AutomationPageModel.h"

#include "AutomationPageRig.h"
#include "Features/Automation/AutomationActivityModel.h"
#include "Features/Automation/AutomationPickers.h"
#include "Features/Automation/AutomationRuleEditorModel.h"
#include "Features/Automation/Rules/AutomationTemplate.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using namespace Features::Automation;
using A = AutomationAction;
using C = AutomationCondition;
using T = AutomationTrigger;
using StepList = AutomationRuleEditorModel::StepList;
using StatusKind = AutomationRuleEditorModel::Status::Kind;

namespace {

QList<QUuid> pageModelLayoutIds(const QList<AutomationRule>& rules)
{
    QList<QUuid> ids;
    for (const AutomationRule& rule : rules)
        for (const A& step : rule.actions)
            if (const auto* layout = step.as<A::ApplyLayout>())
                ids.append(layout->id);
    return ids;
}

QStringList pageModelNames(const AutomationEngine& engine)
{
    QStringList names;
    for (const AutomationRule& rule : engine.rules())
        names.append(rule.name);
    return names;
}

} // namespace

TEST(AutomationTemplate, MakesFreshRulesAndLayoutsEachTimeInMenuOrder)
{
    const QList<AutomationTemplate::Case>& cases = AutomationTemplate::allCases();
    ASSERT_EQ(cases.size(), 10);
    EXPECT_EQ(cases.first(), AutomationTemplate::Case::appVolume);
    EXPECT_EQ(cases.last(), AutomationTemplate::Case::vpnOtherwise);
    EXPECT_EQ(AutomationTemplate::title(AutomationTemplate::Case::awakeOnPower),
              QStringLiteral("Keep the computer awake while it is plugged in"));

    for (AutomationTemplate::Case templateCase : {AutomationTemplate::Case::deskSetup, AutomationTemplate::Case::morningWorkspace}) {
        const QList<AutomationRule> first = AutomationTemplate::rules(templateCase);
        const QList<AutomationRule> second = AutomationTemplate::rules(templateCase);
        EXPECT_NE(first.first().id, second.first().id);
        ASSERT_EQ(pageModelLayoutIds(first).size(), 1);
        EXPECT_NE(pageModelLayoutIds(first), pageModelLayoutIds(second));
    }
    const QList<AutomationRule> pair = AutomationTemplate::rules(AutomationTemplate::Case::awakeOnPower);
    ASSERT_EQ(pair.size(), 2);
    EXPECT_EQ(pair.at(0).name, QStringLiteral("Awake while plugged in"));
    EXPECT_EQ(pair.at(1).name, QStringLiteral("Sleep again on battery"));
    EXPECT_EQ(AutomationTemplate::rule(AutomationTemplate::Case::awakeOnPower).name, QStringLiteral("Awake while plugged in"));

    const AutomationRule vpn = AutomationTemplate::rule(AutomationTemplate::Case::vpnOtherwise);
    EXPECT_EQ(vpn.conditions, (QList<C>{C::WifiIs{QString(), true}}));
    EXPECT_EQ(vpn.otherwiseActions, (QList<A>{A::DisconnectVPN{}}));
    const AutomationRule morning = AutomationTemplate::rule(AutomationTemplate::Case::morningWorkspace);
    EXPECT_EQ(morning.trigger, T(T::Time{9, 0, {2, 3, 4, 5, 6}}));
    EXPECT_TRUE(morning.isEnabled);
}

TEST(AutomationPickers, InputsKeepOnlyWhatTheStepCanStore)
{
    const struct {
        QString typed;
        std::optional<int> port;
    } ports[] = {
        {QStringLiteral("80 80"), 8080}, {QStringLiteral("http"), std::nullopt}, {QStringLiteral("0"), std::nullopt},
        {QStringLiteral("65536"), std::nullopt}, {QStringLiteral("65535"), 65535}, {QString(), std::nullopt},
        {QStringLiteral("\u0663\u0664"), std::nullopt}, {QStringLiteral("99999999999999999999"), std::nullopt},
    };
    for (const auto& row : ports)
        EXPECT_EQ(AutomationPickers::port(row.typed), row.port) << row.typed.toStdString();

    const struct {
        QString typed;
        QString word;
    } words[] = {
        {QStringLiteral("Hello World!"), QStringLiteral("helloworld")},
        {QStringLiteral("R\u00e9sum\u00e92024"), QStringLiteral("rsum2024")},
        {QStringLiteral("abcdefghijklmnopqrstuvwxy"), QStringLiteral("abcdefghijklmnopqrst")},
    };
    for (const auto& row : words)
        EXPECT_EQ(AutomationPickers::keyword(row.typed), row.word);
}

TEST(AutomationPickers, WeekdaysPercentClockAndKeepAwake)
{
    QList<int> days{2, 3, 4, 5, 6};
    days = AutomationPickers::toggled(days, 1);
    EXPECT_EQ(days, (QList<int>{1, 2, 3, 4, 5, 6}));
    days = AutomationPickers::toggled(days, 2);
    EXPECT_EQ(days, (QList<int>{1, 3, 4, 5, 6}));
    EXPECT_EQ(AutomationPickers::toggled({3, 5, 3}, 3), QList<int>{5});
    // Qt 6.4 compares two empty lists through memcmp on null: ask for emptiness instead.
    EXPECT_TRUE(AutomationPickers::toggled({4}, 4).isEmpty());
    EXPECT_EQ(AutomationPickers::weekdaySymbols(QLocale(QLocale::English)).first(), QStringLiteral("S"));
    EXPECT_EQ(AutomationPickers::weekdaySymbols(QLocale(QLocale::English)).at(1), QStringLiteral("M"));

    EXPECT_EQ(AutomationPickers::roundedPercent(42.5), 43);
    EXPECT_EQ(AutomationPickers::roundedPercent(-2.5), -3);
    EXPECT_EQ(AutomationPickers::roundedPercent(42.4), 42);

    const QTimeZone berlin("Europe/Berlin");
    const QDateTime noon(QDate(2026, 3, 2), QTime(12, 0, 7), berlin);
    EXPECT_EQ(AutomationPickers::clockTime(540, noon), QTime(9, 0));
    EXPECT_EQ(AutomationPickers::clockTime(0, noon), QTime(0, 0));
    EXPECT_EQ(AutomationPickers::minutes(QTime(17, 30)), 1050);
    EXPECT_EQ(AutomationPickers::clockTime(1500, noon), noon.time());
    // 02:30 does not exist on the day the clocks go forward.
    const QDateTime springDay(QDate(2026, 3, 29), QTime(12, 0), berlin);
    EXPECT_EQ(AutomationPickers::clockTime(150, springDay), springDay.time());

    QStringList labels;
    for (const AutomationPickers::KeepAwakeChoice& choice : AutomationPickers::keepAwakeChoices())
        labels.append(choice.label);
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Until switched off"), QStringLiteral("15 minutes"),
                                   QStringLiteral("30 minutes"), QStringLiteral("1 hour"), QStringLiteral("2 hours"),
                                   QStringLiteral("4 hours"), QStringLiteral("8 hours")}));
    EXPECT_EQ(AutomationPickers::keepAwakeLabel(45), QStringLiteral("45 minutes"));

    Core::LaunchableApp files{QStringLiteral("Files"), QStringLiteral("org.gnome.Nautilus"), QUrl()};
    Core::LaunchableApp loose{QStringLiteral("Loose"), std::nullopt, QUrl()};
    EXPECT_EQ(AutomationPickers::apps({loose, files}), QList<Core::LaunchableApp>{files});
    EXPECT_EQ(AutomationPickers::displays({QStringLiteral("b"), QStringLiteral("DELL"), QStringLiteral("b"), QStringLiteral("Built-in")}),
              (QStringList{QStringLiteral("Built-in"), QStringLiteral("DELL"), QStringLiteral("b")}));
}

TEST(AutomationRuleEditorModel, StatusLineHandsEveryEditToTheEngine)
{
    AutomationPageRig rig({AutomationPageRig::rule(T::Manual{}, {A::AllowSleep{}}, QStringLiteral("Sleep"), true)});
    AutomationRuleEditorModel editor(*rig.engine, rig.engine->rules().first());
    EXPECT_EQ(editor.status().kind, StatusKind::none);

    editor.setName(QStringLiteral("Sleep now"));
    EXPECT_EQ(rig.engine->rules().first().name, QStringLiteral("Sleep now"));

    editor.removeStep(StepList::actions, 0);
    EXPECT_EQ(editor.status().text, QStringLiteral("Switched off until finished: add something for it to do."));
    EXPECT_FALSE(editor.canRunNow());
    EXPECT_FALSE(rig.engine->rules().first().isEnabled);
    EXPECT_TRUE(editor.rule().isEnabled);

    editor.addStep(StepList::actions, A::Kind::allowSleep);
    EXPECT_EQ(editor.status().kind, StatusKind::none);
    EXPECT_TRUE(rig.engine->rules().first().isEnabled);

    AutomationRule off = editor.rule();
    off.isEnabled = false;
    editor.setRule(off);
    EXPECT_EQ(editor.status().text, QStringLiteral("Ready. It runs once it is switched on."));
    editor.switchOn();
    EXPECT_EQ(editor.status().kind, StatusKind::none);

    // A problem outranks the switched-off line.
    off.actions.clear();
    editor.setRule(off);
    EXPECT_EQ(editor.status().kind, StatusKind::problem);
}

TEST(AutomationRuleEditorModel, TriggerKindsNotesAndKeywordProblems)
{
    AutomationRule other = AutomationPageRig::rule(T::Keyword{QStringLiteral("tr")}, {A::CopyResult{}}, QStringLiteral("Other"));
    AutomationRule mine = AutomationPageRig::rule(T::AppLaunched{QStringLiteral("firefox"), QStringLiteral("Firefox")},
                                                  {A::AllowSleep{}}, QStringLiteral("Mine"));
    mine.conditions = {C::WifiIs{QStringLiteral("Home"), true}};
    AutomationPageRig rig({other, mine});
    AutomationRuleEditorModel editor(*rig.engine, rig.engine->rules().at(1));

    // Names are readable here: an app trigger with a network condition has no note.
    EXPECT_FALSE(editor.triggerNote());
    editor.pickTriggerKind(T::Kind::appLaunched);
    EXPECT_EQ(editor.rule().trigger, T(T::AppLaunched{QStringLiteral("firefox"), QStringLiteral("Firefox")}));
    editor.pickTriggerKind(T::Kind::time);
    EXPECT_EQ(editor.rule().trigger, T::initial(T::Kind::time));
    EXPECT_EQ(editor.triggerNote()->text,
              QStringLiteral("A computer that is asleep at that time does not run it late when it wakes."));

    editor.pickTriggerKind(T::Kind::keyword);
    ASSERT_TRUE(editor.triggerNote());
    EXPECT_TRUE(editor.triggerNote()->isWarning);
    EXPECT_EQ(editor.triggerNote()->text, QStringLiteral("Choose a keyword."));
    editor.setTrigger(T::Keyword{QStringLiteral("tr")});
    EXPECT_TRUE(editor.triggerNote()->text.endsWith(QStringLiteral("already uses that keyword.")));
    editor.setTrigger(T::Keyword{QStringLiteral("weather")});
    EXPECT_FALSE(editor.triggerNote()->isWarning);
    EXPECT_TRUE(editor.triggerNote()->text.startsWith(QStringLiteral("Type weather in the Command Palette")));
}

TEST(AutomationRuleEditorModel, ListsMoveRemoveAndGonePositionsAreHarmless)
{
    AutomationPageRig rig({AutomationPageRig::rule(T::Manual{}, {A::Wait{1}, A::Wait{2}})});
    AutomationRuleEditorModel editor(*rig.engine, rig.engine->rules().first());
    EXPECT_FALSE(editor.showsOtherwise());

    editor.moveStep(StepList::actions, 0, -1);
    editor.moveStep(StepList::actions, 1, 1);
    EXPECT_EQ(editor.rule().actions, (QList<A>{A::Wait{1}, A::Wait{2}}));
    editor.moveStep(StepList::actions, 0, 1);
    EXPECT_EQ(editor.rule().actions, (QList<A>{A::Wait{2}, A::Wait{1}}));

    EXPECT_EQ(editor.step(StepList::actions, 5), A(A::AllowSleep{}));
    editor.setStep(StepList::actions, 5, A::Wait{9});
    editor.setCondition(0, C::OnBattery{false});
    EXPECT_EQ(editor.rule().actions.size(), 2);
    EXPECT_TRUE(editor.rule().conditions.isEmpty());
    EXPECT_EQ(editor.condition(3).kind(), C::Kind::onBattery);

    editor.addStep(StepList::otherwise, A::Kind::allowSleep);
    EXPECT_TRUE(editor.showsOtherwise());
    EXPECT_TRUE(editor.otherwiseNeverRuns());
    editor.addCondition(C::Kind::timeBetween);
    editor.addCondition(C::Kind::weekdays);
    EXPECT_EQ(editor.rule().conditions, (QList<C>{C::TimeBetween{540, 1020}, C::Weekdays{{2, 3, 4, 5, 6}}}));
    editor.removeCondition(0);
    EXPECT_EQ(rig.engine->rules().first().conditions, (QList<C>{C::Weekdays{{2, 3, 4, 5, 6}}}));

    const QList<AutomationRuleEditorModel::AddStepItem> menu = AutomationRuleEditorModel::addStepMenu();
    ASSERT_EQ(menu.size(), 22);
    for (int index = 0; index < 16; ++index)
        EXPECT_TRUE(menu.at(index).section.isEmpty());
    EXPECT_EQ(menu.at(16).section, QStringLiteral("Makes a result"));
    EXPECT_EQ(menu.at(16).title, QStringLiteral("Run a script and wait for its result"));
    for (int index = 17; index < 22; ++index)
        EXPECT_EQ(menu.at(index).section, QStringLiteral("Uses the result"));
    EXPECT_EQ(AutomationRuleEditorModel::addConditionMenu().size(), 6);
}

TEST(AutomationRuleEditorModel, RunNowRunsTheStepsByHand)
{
    AutomationRule rule = AutomationPageRig::rule(T::Manual{}, {A::Wait{0}, A::AllowSleep{}}, QStringLiteral("Off"), false);
    AutomationPageRig rig({rule});
    rig.engine->setEnabled(false);
    AutomationRuleEditorModel editor(*rig.engine, rig.engine->rules().first());
    editor.removeStep(StepList::actions, 0);
    ASSERT_TRUE(editor.canRunNow());
    editor.runNow();
    rig.settle();
    EXPECT_EQ(rig.performer.performed, QList<A>{A::AllowSleep{}});
    EXPECT_EQ(rig.engine->log().first().cause, QStringLiteral("Run by hand"));
}

TEST(AutomationPageModel, AddsSwitchedOffRulesAndSelectsTheLastAdded)
{
    AutomationPageRig rig;
    AutomationPageModel page(*rig.engine);
    EXPECT_EQ(page.emptyTitle(), QStringLiteral("No rules yet"));
    page.showActivity();
    page.addBlank();
    ASSERT_EQ(rig.engine->rules().size(), 1);
    EXPECT_EQ(rig.engine->rules().first().name, QStringLiteral("New rule"));
    EXPECT_FALSE(rig.engine->rules().first().isEnabled);
    EXPECT_FALSE(page.showingActivity());
    ASSERT_NE(page.editor(), nullptr);
    EXPECT_EQ(page.editor()->rule().id, rig.engine->rules().first().id);

    page.showActivity();
    page.addTemplate(AutomationTemplate::Case::awakeWhileApp);
    EXPECT_EQ(pageModelNames(*rig.engine), (QStringList{QStringLiteral("New rule"), QStringLiteral("Awake while an app is open"),
                                                        QStringLiteral("Sleep again when it quits")}));
    EXPECT_EQ(page.selection(), rig.engine->rules().last().id);
    EXPECT_FALSE(page.showingActivity());
    for (const AutomationRule& rule : rig.engine->rules())
        EXPECT_FALSE(rule.isEnabled);
    EXPECT_EQ(AutomationPageModel::addMenu().size(), 11);
    EXPECT_EQ(AutomationPageModel::addMenu().first().title, QStringLiteral("Blank Rule"));
}

TEST(AutomationPageModel, DeleteSelectsTheFirstRuleAndCancelKeepsAll)
{
    AutomationPageRig rig({AutomationPageRig::rule(T::Manual{}, {A::AllowSleep{}}, QStringLiteral("One")),
                           AutomationPageRig::rule(T::Manual{}, {A::AllowSleep{}}, QStringLiteral("Two")),
                           AutomationPageRig::rule(T::Manual{}, {A::AllowSleep{}}, QStringLiteral("Three"))});
    AutomationPageModel page(*rig.engine);
    EXPECT_EQ(page.emptyTitle(), QStringLiteral("Choose a rule"));
    page.select(rig.engine->rules().at(2).id);
    page.requestDelete();
    page.cancelDelete();
    EXPECT_EQ(rig.engine->rules().size(), 3);
    EXPECT_FALSE(page.confirmingDelete());

    page.requestDelete();
    page.confirmDelete();
    EXPECT_EQ(pageModelNames(*rig.engine), (QStringList{QStringLiteral("One"), QStringLiteral("Two")}));
    EXPECT_EQ(page.selection(), rig.engine->rules().first().id);
    page.confirmDelete();
    page.confirmDelete();
    EXPECT_TRUE(rig.engine->rules().isEmpty());
    EXPECT_FALSE(page.selection());
    EXPECT_EQ(page.editor(), nullptr);
    EXPECT_EQ(page.emptyTitle(), QStringLiteral("No rules yet"));
}

TEST(AutomationPageModel, RowsNoticesAndTheOpenEditorFollowingTheRowSwitch)
{
    AutomationRule unnamed = AutomationPageRig::rule(T::Manual{}, {A::AllowSleep{}}, QString(), false);
    AutomationRule unfinished = AutomationPageRig::rule(T::Manual{}, {}, QStringLiteral("Unfinished"), false);
    AutomationPageRig rig({unnamed, unfinished});
    AutomationPageModel page(*rig.engine);
    QList<AutomationPageModel::Row> rows = page.rows();
    EXPECT_EQ(rows.at(0).name, QStringLiteral("Untitled"));
    EXPECT_EQ(rows.at(0).summary, T(T::Manual{}).summary());
    EXPECT_FALSE(rows.at(0).problem);
    EXPECT_EQ(rows.at(1).problem, QStringLiteral("Add something for it to do"));

    page.select(unnamed.id);
    EXPECT_TRUE(page.rows().at(0).isSelected);
    page.showActivity();
    EXPECT_FALSE(page.rows().at(0).isSelected);
    page.select(unnamed.id);

    // The row's switch reaches the open editor, so its next edit keeps it.
    page.setRuleEnabled(unnamed.id, true);
    page.editor()->setName(QStringLiteral("Named"));
    EXPECT_TRUE(rig.engine->rules().first().isEnabled);

    EXPECT_EQ(page.notice().kind, AutomationPageModel::Notice::Kind::none);
    page.setEnabled(false);
    EXPECT_EQ(page.notice().text, QStringLiteral("Automation is off. No rule runs until it is switched back on."));
    EXPECT_FALSE(rig.rules.read(AutomationSettings::Declared::enabled));
    page.setEnabled(true);
    rig.pause();
    page.setEnabled(false);
    EXPECT_EQ(page.notice().kind, AutomationPageModel::Notice::Kind::paused);
    page.resume();
    EXPECT_EQ(page.notice().kind, AutomationPageModel::Notice::Kind::off);
}

TEST(AutomationActivityModel, EntriesShowOutcomesAndFailuresOverNotes)
{
    using Outcome = AutomationRun::Outcome;
    const QDateTime at(QDate(2026, 3, 2), QTime(9, 41, 7));
    const AutomationRun failed{QUuid::createUuid(), at, QUuid(), QStringLiteral("<b>x</b>"), QStringLiteral("Run by hand"),
                               Outcome::finished({{QStringLiteral("Wait 1 seconds"), std::nullopt, QStringLiteral("note")},
                                                  {QStringLiteral("Connect"), QStringLiteral("No VPN"), QStringLiteral("hidden")}})};
    const AutomationRun clean{QUuid::createUuid(), at, QUuid(), QStringLiteral("Clean"), QString(), Outcome::finished({})};
    const AutomationRun skipped{QUuid::createUuid(), at, QUuid(), QStringLiteral("Skip"), QString(), Outcome::skipped(QStringLiteral("Switched off"))};
    const AutomationRun running{QUuid::createUuid(), at, QUuid(), QStringLiteral("Run"), QString(), Outcome::running()};
    const QList<AutomationActivityModel::Entry> entries =
        AutomationActivityModel::entries({failed, clean, skipped, running}, QLocale(QLocale::English, QLocale::UnitedKingdom));
    ASSERT_EQ(entries.size(), 4);
    EXPECT_EQ(entries.at(0).icon, AutomationActivityModel::Icon::warning);
    EXPECT_EQ(entries.at(0).ruleName, QStringLiteral("<b>x</b>"));
    EXPECT_EQ(entries.at(0).time, at.toLocalTime().time().toString(QStringLiteral("HH:mm:ss")));
    EXPECT_EQ(entries.at(0).lines, (QList<AutomationActivityModel::Line>{{false, QStringLiteral("Wait 1 seconds"), QStringLiteral("note")},
                                                                         {true, QStringLiteral("Connect"), QStringLiteral("No VPN")}}));
    EXPECT_EQ(entries.at(1).icon, AutomationActivityModel::Icon::finished);
    EXPECT_EQ(entries.at(2).status, QStringLiteral("Skipped: Switched off"));
    EXPECT_EQ(entries.at(3).status, QStringLiteral("Running"));
}
