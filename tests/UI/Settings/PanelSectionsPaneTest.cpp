#include "UI/Settings/PanelSectionsPane.h"

#include "Shell/Panel/PanelCustomiser.h"
#include "Shell/Panel/PanelSettingsModel.h"
#include "Shell/Panel/PanelStoreFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Core::PanelSection;

class PanelSectionsPaneTest : public ::testing::Test, protected PanelStoreFixture {
protected:
    QList<PanelSection> rowOrder() const
    {
        QList<PanelSection> order;
        for (const Core::PanelSectionPreference& entry : settings.sections()) {
            EXPECT_NE(pane.row(entry.section), nullptr);
            order.append(entry.section);
        }
        return order;
    }
    QList<QToolButton*> arrows(PanelSection section) const { return pane.row(section)->findChildren<QToolButton*>(); }
    QCheckBox* toggle(PanelSection section) const { return pane.row(section)->findChild<QCheckBox*>(); }
    QStringList texts(PanelSection section) const
    {
        QStringList lines;
        for (const QLabel* label : pane.row(section)->findChildren<QLabel*>())
            lines.append(label->text());
        return lines;
    }
    // Rows taken down are deleted once the event loop turns.
    void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    Shell::PanelSettingsModel settings{defaults, model, store, {}};
    UI::PanelSectionsPane pane{settings};
};

TEST_F(PanelSectionsPaneTest, ArrowsStopAtTheEndsAndMoveARowOnePlace)
{
    const QList<PanelSection> before = rowOrder();
    ASSERT_EQ(before.size(), 15);
    EXPECT_FALSE(arrows(before.first())[0]->isEnabled());
    EXPECT_TRUE(arrows(before.first())[1]->isEnabled());
    EXPECT_FALSE(arrows(before.last())[1]->isEnabled());
    EXPECT_EQ(arrows(before[1])[0]->accessibleName(), QStringLiteral("Move Network up"));

    arrows(before[1])[0]->click();
    settle();
    QList<PanelSection> expected = before;
    expected.swapItemsAt(0, 1);
    EXPECT_EQ(rowOrder(), expected);
    EXPECT_EQ(model.available().first(), before[1]);
}

TEST_F(PanelSectionsPaneTest, SwitchesCountInTheFooterAndAnUnavailableRowSaysWhy)
{
    const QString footer = pane.sectionsFooter()->text();
    EXPECT_TRUE(footer.startsWith(QString::number(settings.enabledSectionCount()) + QStringLiteral(" of 15 switched on.")));
    toggle(PanelSection::battery)->click();
    settle();
    EXPECT_TRUE(pane.sectionsFooter()->text().startsWith(
        QString::number(settings.enabledSectionCount()) + QStringLiteral(" of 15")));
    EXPECT_NE(pane.sectionsFooter()->text(), footer);
    EXPECT_FALSE(toggle(PanelSection::battery)->isChecked());
    EXPECT_FALSE(model.available().contains(PanelSection::battery));

    EXPECT_FALSE(toggle(PanelSection::containers)->isEnabled());
    EXPECT_TRUE(texts(PanelSection::containers).contains(QStringLiteral("Needs Docker installed")));
    EXPECT_TRUE(toggle(PanelSection::system)->isEnabled());
    EXPECT_TRUE(texts(PanelSection::system).contains(QStringLiteral("CPU, memory, swap, sensors and what is working hardest")));
}

TEST_F(PanelSectionsPaneTest, AChangeMadeOnThePanelShowsInThePane)
{
    Shell::PanelCustomiser customiser{defaults, model, store, {}};
    customiser.hide(PanelSection::system);
    settle();
    EXPECT_FALSE(toggle(PanelSection::system)->isChecked());
    store.setSlider(Shell::PanelSlider::display, false);
    bool displayShownOff = false;
    for (const QCheckBox* box : pane.findChildren<QCheckBox*>()) {
        if (box->text() == QStringLiteral("Display slider"))
            displayShownOff = !box->isChecked();
    }
    EXPECT_TRUE(displayShownOff);
}

} // namespace
