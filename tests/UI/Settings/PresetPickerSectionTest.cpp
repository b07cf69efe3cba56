#include "UI/Settings/Presets/PresetPickerSection.h"
#include "UI/Settings/Presets/PresetSummaryView.h"

#include "Core/Settings/Records/SectionListText.h"
#include "Shell/Onboarding/PresetModel.h"
#include "Shell/Panel/PanelSettingsModel.h"
#include "Shell/Panel/PanelStoreFixture.h"
#include "Support/QtPrinters.h"
#include "Support/ShownPicture.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLayout>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using SectionListText::preferences;
using SectionListText::text;

class PresetPickerSectionTest : public ::testing::Test, protected PanelStoreFixture {
protected:
    PresetPickerSectionTest()
    {
        contributions.add(Shell::Contributions::PresetSwitch{
            Shell::PresetControl::clipboardHistory, [this] { return history; }, [this](bool on) { history = on; }});
        defaults.setPanelSections(preferences(QStringLiteral("system+ volume+ network- clipboard- battery- controls-")));
        store.post();
        host.resize(500, 400);
        host.show();
    }

    QDialog* review(const char* id)
    {
        picker->reviewButton(QString::fromLatin1(id))->click();
        return picker->pendingSheet();
    }
    QPushButton* sheetButton(QDialog* sheet, const char* title)
    {
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == QLatin1String(title))
                return button;
        return nullptr;
    }

    bool history = false;
    Shell::PanelSettingsModel settings{defaults, model, store, [] {}};
    Shell::PresetModel presets{settings, contributions};
    QWidget host;
    UI::PresetPickerSection* picker = new UI::PresetPickerSection(presets, &host);
};

TEST_F(PresetPickerSectionTest, CancelChangesNothingAndApplyWritesTheSnapshot)
{
    const QString before = text(defaults.panelSections());
    QDialog* sheet = review("essential");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->width(), 420);
    auto* summary = sheet->findChild<UI::PresetSummaryView*>();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->shownTexts().mid(0, 3),
              (QStringList{"Sections on", "Sections off", "Switches on"}));
    EXPECT_TRUE(summary->applyButton()->isDefault());
    shownPicture(*sheet, QSize(), QStringLiteral("preset-sheet"));
    sheetButton(sheet, "Cancel")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(picker->pendingSheet());
    EXPECT_EQ(text(defaults.panelSections()), before);
    EXPECT_FALSE(history);

    sheet = review("essential");
    // A change made after Review is replaced by the plan's list.
    settings.setSection(Core::PanelSection::volume, false);
    settings.setSection(Core::PanelSection::battery, true);
    sheetButton(sheet, "Apply")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(picker->pendingSheet());
    EXPECT_EQ(text(defaults.panelSections().mid(0, 6)),
              QStringLiteral("system+ volume- network+ clipboard+ battery+ controls+"));
    EXPECT_TRUE(history);
}

TEST_F(PresetPickerSectionTest, ASummaryWithoutCancelHasNoButtonsAndSaysWhenNothingChanges)
{
    defaults.setPanelSections(preferences(QStringLiteral("disks+ files+ system+ controls+ volume- displays- network- "
                                                         "battery- clipboard- keyboard- timer- devServers- "
                                                         "containers- aiUsage- ssh-")));
    store.post();
    UI::PresetSummaryView preview(presets.plan(Shell::SetupPreset::diskAndCleanup()), presets.descriptions(), {}, {}, {});
    EXPECT_FALSE(preview.applyButton());
    EXPECT_FALSE(preview.cancelButton());
    EXPECT_EQ(preview.layout()->contentsMargins(), QMargins());
    EXPECT_EQ(preview.shownTexts().first(),
              QStringLiteral("Everything is already set this way. Nothing would change."));
    EXPECT_EQ(preview.shownTexts().size(), 2);
}

} // namespace
