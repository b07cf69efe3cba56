#include "Features/Automation/UI/AutomationPage.h"

#include "../AutomationPageRig.h"
#include "Features/Automation/AutomationPageModel.h"
#include "Features/Automation/AutomationRuleEditorModel.h"
#include "Features/Automation/UI/AutomationActionEditor.h"
#include "Features/Automation/UI/AutomationActivityView.h"
#include "Features/Automation/UI/AutomationRuleEditor.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Features::Automation;
using A = AutomationAction;
using C = AutomationCondition;
using T = AutomationTrigger;

namespace {

// A started page over its own engine, shown offscreen, with lists that
// hold one of each.
struct AutomationPageWidgetRig : AutomationPageRig {
    std::unique_ptr<AutomationPage> page;

    explicit AutomationPageWidgetRig(const QList<AutomationRule>& stored = {}) : AutomationPageRig(stored)
    {
        AutomationEditorSources sources;
        sources.apps = [] {
            return QList<Core::LaunchableApp>{{QStringLiteral("Files"), QStringLiteral("org.gnome.Nautilus"), QUrl()}};
        };
        sources.displays = [] { return QStringList{QStringLiteral("DELL U2720Q")}; };
        sources.networkNamesReadable = [] { return true; };
        sources.currentNetwork = [] { return std::optional<QString>(QStringLiteral("Home")); };
        sources.outputDevices = [] { return QList<AutomationEditorSources::Choice>{{QStringLiteral("sink"), QStringLiteral("Speakers")}}; };
        sources.scripts = [] { return QList<AutomationEditorSources::Choice>{{QStringLiteral("hello.sh"), QStringLiteral("Say hello")}}; };
        page = std::make_unique<AutomationPage>(*engine, sources);
        page->resize(900, 640);
        page->show();
        page->start();
    }
    QStringList rows() const
    {
        QStringList texts;
        for (int row = 0; row < page->list()->count(); ++row)
            texts.append(page->list()->item(row)->text());
        return texts;
    }
    void clickRow(int row) const
    {
        QListWidget* list = page->list();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    void addFromMenu(const QString& title) const
    {
        for (QAction* action : page->newRuleButton()->menu()->actions())
            if (action->text() == title)
                action->trigger();
    }
};

AutomationRule automationPageTimeRule()
{
    AutomationRule rule = AutomationPageRig::rule(T::Time{7, 30, {2, 3, 4, 5, 6}}, {A::SetOutputVolume{40}, A::OpenApp{QStringLiteral("org.gnome.Nautilus"), QStringLiteral("Files")}},
                                                  QStringLiteral("Morning"));
    rule.conditions = {C::WifiIs{QStringLiteral("Home"), true}};
    rule.otherwiseActions = {A::Notify{QStringLiteral("Not at home"), QStringLiteral("Skipped the morning set-up")}};
    return rule;
}

} // namespace

TEST(AutomationPage, AddsFromTheMenuEditsAndDeletesThroughTheConfirmation)
{
    AutomationPageWidgetRig rig;
    EXPECT_EQ(rig.page->emptyTitle()->text(), QStringLiteral("No rules yet"));
    rig.addFromMenu(QStringLiteral("When the battery is low, save power"));
    ASSERT_EQ(rig.engine->rules().size(), 1);
    ASSERT_NE(rig.page->editor(), nullptr);
    EXPECT_TRUE(rig.page->list()->item(0)->isSelected());
    EXPECT_EQ(rig.page->editor()->statusLabel()->text(), QStringLiteral("Ready. It runs once it is switched on."));

    // The row's switch reaches the open editor: its next edit keeps it on.
    rig.page->list()->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(rig.engine->rules().first().isEnabled);
    EXPECT_TRUE(rig.page->editor()->statusLabel()->isHidden());
    QTest::keyClicks(rig.page->editor()->nameField(), QStringLiteral("!"));
    EXPECT_EQ(rig.engine->rules().first().name, QStringLiteral("Save battery!"));
    EXPECT_TRUE(rig.engine->rules().first().isEnabled);
    EXPECT_TRUE(rig.rows().first().startsWith(QStringLiteral("Save battery!\n")));

    rig.page->editor()->runNowButton()->click();
    rig.settle();
    EXPECT_EQ(rig.performer.performed.size(), 3);

    rig.page->editor()->deleteButton()->click();
    ASSERT_NE(rig.page->deleteConfirmation(), nullptr);
    EXPECT_EQ(rig.page->deleteConfirmation()->text(), QStringLiteral("Delete this rule?"));
    for (QAbstractButton* button : rig.page->deleteConfirmation()->buttons())
        if (button->text() == QStringLiteral("Delete"))
            button->click();
    rig.settle();
    EXPECT_TRUE(rig.engine->rules().isEmpty());
    EXPECT_EQ(rig.page->editor(), nullptr);
    EXPECT_EQ(rig.page->emptyTitle()->text(), QStringLiteral("No rules yet"));
}

// A keystroke redoes only the edited rule's row; a name typed and taken
// back shows as before, and the selection stays on the edited rule.
TEST(AutomationPage, TypingInTheNameRedoesItsRowAndUndoingShowsItAgain)
{
    AutomationPageWidgetRig rig({automationPageTimeRule(),
                                 AutomationPageRig::rule(T::Time{9, 0, {}}, {A::SetOutputVolume{10}}, QStringLiteral("Later"))});
    const QStringList before = rig.rows();
    rig.clickRow(1);
    ASSERT_NE(rig.page->editor(), nullptr);
    QTest::keyClicks(rig.page->editor()->nameField(), QStringLiteral("x"));
    EXPECT_EQ(rig.rows().at(0), before.at(0));
    EXPECT_TRUE(rig.rows().at(1).startsWith(QStringLiteral("Laterx\n")));
    QTest::keyClick(rig.page->editor()->nameField(), Qt::Key_Backspace);
    EXPECT_EQ(rig.rows(), before);
    EXPECT_FALSE(rig.page->list()->item(0)->isSelected());
    EXPECT_TRUE(rig.page->list()->item(1)->isSelected());
    rig.clickRow(0);
    EXPECT_TRUE(rig.page->list()->item(0)->isSelected());
    EXPECT_FALSE(rig.page->list()->item(1)->isSelected());
}

TEST(AutomationPage, ActivityClosesOnARowClickAndAStepChangeRebuildsTheList)
{
    AutomationPageWidgetRig rig({automationPageTimeRule()});
    rig.page->activityButton()->click();
    ASSERT_NE(rig.page->activityView(), nullptr);
    EXPECT_FALSE(rig.page->list()->item(0)->isSelected());
    rig.clickRow(0);
    ASSERT_NE(rig.page->editor(), nullptr);
    EXPECT_EQ(rig.page->activityView(), nullptr);

    AutomationRuleEditorModel& model = rig.page->editor()->model();
    model.addStep(AutomationRuleEditorModel::StepList::otherwise, A::Kind::allowSleep);
    rig.page->editor()->rebuild();
    EXPECT_EQ(rig.engine->rules().first().otherwiseActions.size(), 2);
    const QList<QToolButton*> ups = rig.page->editor()->findChildren<QToolButton*>();
    int disabledMoves = 0;
    for (QToolButton* button : ups)
        if (button->accessibleName().startsWith(QStringLiteral("Move step")) && !button->isEnabled())
            ++disabledMoves;
    // First up and last down of each of the two lists.
    EXPECT_EQ(disabledMoves, 4);
}

TEST(AutomationPage, OutsideTextsShowAsTyped)
{
    AutomationPageWidgetRig rig({AutomationPageRig::rule(T::Manual{}, {A::AllowSleep{}}, QStringLiteral("<b>x</b>"))});
    EXPECT_EQ(rig.rows().first().section(u'\n', 0, 0), QStringLiteral("<b>x</b>"));
    rig.clickRow(0);
    rig.page->editor()->runNowButton()->click();
    rig.settle();
    rig.page->activityButton()->click();
    bool found = false;
    for (QLabel* label : rig.page->activityView()->findChildren<QLabel*>())
        if (label->text() == QStringLiteral("<b>x</b>")) {
            found = true;
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        }
    EXPECT_TRUE(found);
}

TEST(AutomationPageScreenshots, EmptyListEditorStepsAndActivity)
{
    {
        AutomationPageWidgetRig rig;
        shownPicture(*rig.page, QSize(), QStringLiteral("automation-empty.png"));
    }
    {
        AutomationPageWidgetRig rig({AutomationPageRig::rule(T::AppLaunched{}, {A::AllowSleep{}}, QStringLiteral("Needs an app"), false)});
        rig.pause();
        EXPECT_FALSE(rig.page->resumeButton()->isHidden());
        EXPECT_FALSE(rig.page->list()->item(0)->flags() & Qt::ItemIsUserCheckable);
        shownPicture(*rig.page, QSize(), QStringLiteral("automation-paused-problem.png"));
    }
    {
        AutomationPageWidgetRig rig({automationPageTimeRule()});
        rig.clickRow(0);
        shownPicture(*rig.page, QSize(), QStringLiteral("automation-time-rule.png"));
    }
    {
        AutomationRule every = AutomationPageRig::rule(T::Manual{}, {}, QStringLiteral("Every step"));
        for (A::Kind kind : A::allKinds())
            every.actions.append(A::initial(kind));
        every.actions.append(A::KeepAwake{45});
        AutomationPageWidgetRig rig({every});
        rig.page->resize(900, 3600);
        rig.clickRow(0);
        shownPicture(*rig.page, QSize(), QStringLiteral("automation-every-step.png"));
    }
    {
        AutomationRule ok = AutomationPageRig::rule(T::Manual{}, {A::Wait{0}, A::AllowSleep{}}, QStringLiteral("Quiet hours"));
        AutomationRule failing = AutomationPageRig::rule(T::Manual{}, {A::ConnectVPN{QStringLiteral("id"), QStringLiteral("Office")}},
                                                         QStringLiteral("Office VPN"));
        AutomationRule unfinished = AutomationPageRig::rule(T::Manual{}, {}, QStringLiteral("Unfinished"));
        AutomationPageWidgetRig rig({ok, failing, unfinished});
        rig.engine->fire(ok, {}, AutomationRunOrigin::byHand, std::nullopt);
        rig.settle();
        rig.performer.failure = QStringLiteral("Office is no longer configured");
        rig.engine->fire(failing, {}, AutomationRunOrigin::byHand, std::nullopt);
        rig.settle();
        rig.engine->fire(unfinished, {}, AutomationRunOrigin::byHand, std::nullopt);
        rig.performer.failure.reset();
        rig.performer.hold = true;
        rig.engine->fire(ok, {}, AutomationRunOrigin::byHand, std::nullopt);
        rig.settle();
        rig.page->activityButton()->click();
        ASSERT_NE(rig.page->activityView(), nullptr);
        EXPECT_EQ(rig.page->activityView()->entries().size(), 4);
        shownPicture(*rig.page, QSize(), QStringLiteral("automation-activity.png"));

        // Cleared while running: the run does not come back when it ends.
        rig.page->activityView()->clearButton()->click();
        rig.performer.release();
        rig.settle();
        EXPECT_TRUE(rig.page->activityView()->entries().isEmpty());
        EXPECT_FALSE(rig.page->activityView()->clearButton()->isEnabled());
        EXPECT_FALSE(rig.page->activityView()->emptyLabel()->isHidden());
    }
}

// The VPN menu asks for the connections again when it is made and takes the
// answer when it comes, rather than keeping the list it was made with.
TEST(AutomationActionEditor, TheVpnMenuTakesTheRefreshedList)
{
    using Choice = AutomationEditorSources::Choice;
    QList<Choice> connections{{QStringLiteral("old"), QStringLiteral("Office")}};
    std::function<void()> arrived;
    int asked = 0;
    AutomationEditorSources sources;
    sources.vpns = [&connections] { return connections; };
    sources.refreshVpns = [&](QObject*, std::function<void()> answer) {
        ++asked;
        arrived = std::move(answer);
    };
    std::optional<A> written;
    AutomationActionEditor editor(A(A::ConnectVPN{}), sources,
                                  [&written](const A& value, bool) { written = value; });
    auto* menu = editor.findChild<QToolButton*>()->menu();
    const auto names = [menu] {
        QStringList shown;
        for (QAction* action : menu->actions())
            shown.append(action->text());
        return shown;
    };
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(names(), QStringList{QStringLiteral("Office")});

    connections = {{QStringLiteral("new"), QStringLiteral("Home & Lab")}, {QStringLiteral("w"), QStringLiteral("Work")}};
    ASSERT_TRUE(arrived);
    arrived();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Home && Lab"), QStringLiteral("Work")}));
    menu->actions().first()->trigger();
    EXPECT_EQ(written, A(A::ConnectVPN{QStringLiteral("new"), QStringLiteral("Home & Lab")}));

    connections.clear();
    arrived();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("No VPNs configured in the desktop's Settings"));
    EXPECT_FALSE(menu->actions().first()->isEnabled());
}
