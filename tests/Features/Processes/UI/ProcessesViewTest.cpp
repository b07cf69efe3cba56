#include "Features/Processes/ProcessRig.h"
#include "Features/Processes/UI/ProcessesView.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>

using Features::Processes::ProcessesPageModel;
using Features::Processes::ProcessesView;
using ProcessRigs::identity;
using ProcessRigs::ProcessRig;

namespace {

QStringList visibleTexts(const QWidget& root)
{
    QStringList texts;
    for (const QLabel* label : root.findChildren<QLabel*>())
        if (label->isVisibleTo(&root) && !label->text().isEmpty())
            texts << label->text();
    return texts;
}

QMessageBox* openAlert(const QWidget& page)
{
    const QList<QMessageBox*> alerts = page.findChildren<QMessageBox*>();
    return alerts.isEmpty() ? nullptr : alerts.last();
}

} // namespace

TEST(ProcessesView, ListsSelectsAndConfirmsBeforeAForceQuit)
{
    ProcessRig rig;
    rig.applications = {{QStringLiteral("editor"), QStringLiteral("Editor"), 7, std::nullopt, {5}, true}};
    rig.set({identity(7), identity(8, ProcessRigs::person, 7)}, {{7, {}}, {8, {}}}, 1000);
    ProcessesView page(rig.service, Platform::Fake::FakeBackends::installed());
    page.resize(800, 600);
    EXPECT_TRUE(visibleTexts(page).contains("Reading processes"));
    rig.sample();
    EXPECT_TRUE(visibleTexts(page).contains("1 of 2")) << visibleTexts(page).join(" | ").toStdString();
    EXPECT_TRUE(visibleTexts(page).join(' ').contains("Select a process for details."));

    page.select(8);
    EXPECT_TRUE(visibleTexts(page).contains("PID 8")) << "selected though the Apps scope hides it";
    EXPECT_TRUE(visibleTexts(page).contains("Editor (7)"));

    page.confirmForceQuit(rig.shown(8));
    QMessageBox* alert = openAlert(page);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "Force quit proc8?");
    alert->reject();
    EXPECT_TRUE(rig.signalled.isEmpty()) << "cancel sends nothing";
    page.confirmForceQuit(rig.shown(8));
    alert = openAlert(page);
    ASSERT_TRUE(alert);
    for (QAbstractButton* button : alert->buttons())
        if (button->text() == "Force Quit")
            button->click();
    EXPECT_EQ(rig.signalled, (QList<std::pair<qint32, int>>{{8, SIGKILL}}));

    page.confirmQuitTree(rig.shown(7));
    alert = openAlert(page);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "Quit Editor and its children?");
    EXPECT_TRUE(alert->informativeText().startsWith("Editor and 1 process it started are asked to quit, the child first."))
        << alert->informativeText().toStdString();
    QStringList buttons;
    for (QAbstractButton* button : alert->buttons())
        buttons << button->text();
    EXPECT_TRUE(buttons.contains("Quit 2"));
    alert->reject();
}
