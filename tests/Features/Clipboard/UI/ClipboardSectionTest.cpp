#include "Features/Clipboard/UI/ClipboardSection.h"

#include "Core/Settings/Defaults.h"
#include "Features/Clipboard/ClipboardCapture.h"
#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/UI/ClipboardFeature.h"
#include "Features/Clipboard/UI/ClipboardPanelController.h"
#include "Features/Clipboard/UI/ClipboardSectionRow.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Settings/UserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/ServiceDemand/FeatureLauncher.h"
#include "Support/FeatureTestContext.h"
#include "Support/ScreenshotPair.h"
#include "Support/TemporaryHome.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

using namespace Features::Clipboard;

namespace {

// The feature installed on fakes and its section as the panel makes it.
struct SectionRig {
    TemporaryHome home;
    FeatureTestContext features;
    ClipboardFeature& clipboard = features.install<ClipboardFeature>(features.fakes(), features.defaults());
    std::unique_ptr<QWidget> view;

    ClipboardSection& section()
    {
        if (!view) {
            const Shell::Contributions::PanelSection* entry =
                features.contributions().panelSection(Core::PanelSection::clipboard);
            view.reset(entry && entry->make ? entry->make() : nullptr);
        }
        return *qobject_cast<ClipboardSection*>(view.get());
    }
    void copy(const QString& text, bool pinned = false)
    {
        clipboard.history().record({Core::Payload::text(text), QStringLiteral("org.example.Editor"), {}});
        if (!pinned)
            return;
        // Pinning republishes the list, so the entry is found before it.
        const QList<ClipboardEntry> entries = clipboard.history().entries();
        const auto entry = std::find_if(entries.cbegin(), entries.cend(),
                                        [&](const ClipboardEntry& e) { return e.preview() == text; });
        if (entry != entries.cend())
            clipboard.history().togglePin(entry->id);
    }
};

QAbstractButton* buttonTitled(QWidget* parent, const QString& title)
{
    for (QAbstractButton* button : parent->findChildren<QAbstractButton*>()) {
        if (button->text() == title)
            return button;
    }
    return nullptr;
}

} // namespace

TEST(ClipboardSection, AnEmptyHistoryCountsNothingAndOffersNothingToClear)
{
    SectionRig rig;
    ClipboardSection& section = rig.section();
    EXPECT_EQ(section.countLabel()->text(), "0 items kept");
    EXPECT_FALSE(section.clearButton()->isEnabled());
    EXPECT_TRUE(section.entriesCard()->isHidden());
    rig.copy("one");
    EXPECT_EQ(section.countLabel()->text(), "1 item kept");
    EXPECT_FALSE(section.entriesCard()->isHidden());
}

TEST(ClipboardSection, PinnedOnlyKeepsClearOffAndTenEntriesListFourPinnedFirst)
{
    SectionRig rig;
    rig.copy("kept one", true);
    rig.copy("kept two", true);
    ClipboardSection& section = rig.section();
    EXPECT_FALSE(section.clearButton()->isEnabled());
    ASSERT_EQ(section.rows().size(), 2);
    EXPECT_TRUE(section.rows()[0]->showsPin());

    for (int index = 0; index < 8; ++index)
        rig.copy("copy " + QString::number(index));
    EXPECT_EQ(section.countLabel()->text(), "10 items kept");
    ASSERT_EQ(section.rows().size(), 4);
    EXPECT_TRUE(section.rows()[1]->showsPin());
    EXPECT_FALSE(section.rows()[2]->showsPin());
    EXPECT_EQ(section.rows()[2]->accessibleName(), "copy 7");
}

// One unpinned entry among pinned ones: the confirmation names one entry,
// and confirming it leaves every pinned one.
TEST(ClipboardSection, ClearAsksForTheUnpinnedOnesAndKeepsThePinned)
{
    SectionRig rig;
    rig.copy("pinned A", true);
    rig.copy("loose");
    rig.copy("pinned B", true);
    ClipboardSection& section = rig.section();
    section.resize(360, 300);
    ASSERT_TRUE(section.clearButton()->isEnabled());
    section.clearButton()->click();
    QMessageBox* confirmation = section.clearConfirmation();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->text(), "Clear 1 unpinned entry?");
    EXPECT_EQ(confirmation->informativeText(), "Pinned entries stay. There is no way to get the rest back.");
    saveScreenshotPair(section, *confirmation, QStringLiteral("clipboard-section.png"));

    QAbstractButton* clear = buttonTitled(confirmation, "Clear");
    ASSERT_NE(clear, nullptr);
    clear->click();
    ASSERT_EQ(rig.clipboard.history().entries().size(), 2);
    EXPECT_TRUE(rig.clipboard.history().entries()[0].isPinned && rig.clipboard.history().entries()[1].isPinned);
    EXPECT_FALSE(section.clearButton()->isEnabled());
}

// The switch stores the setting and has the launcher stop recording; the
// entries stay listed.
TEST(ClipboardSection, TheSwitchStoresTheSettingAndFollowsTheService)
{
    SectionRig rig;
    rig.features.context().launcher.reconcile();
    ASSERT_TRUE(rig.clipboard.history().isRunning());
    rig.copy("still here");
    ClipboardSection& section = rig.section();
    EXPECT_TRUE(section.recordingSwitch()->isChecked());
    EXPECT_EQ(section.recordingSwitch()->accessibleName(), "Clipboard history");

    section.recordingSwitch()->click();
    EXPECT_EQ(rig.features.defaults().store().object(ClipboardSettings::Declared::historyEnabled.key),
              Platform::SettingsValue(false));
    EXPECT_FALSE(rig.clipboard.history().isRunning());
    EXPECT_FALSE(section.recordingSwitch()->isChecked());
    EXPECT_EQ(section.rows().size(), 1);

    section.recordingSwitch()->click();
    EXPECT_TRUE(rig.clipboard.history().isRunning());
    EXPECT_TRUE(section.recordingSwitch()->isChecked());
}

// "Open history" leaves the drop-down panel for the clipboard panel.
TEST(ClipboardSection, OpenHistoryShowsTheClipboardPanel)
{
    SectionRig rig;
    rig.copy("one");
    ClipboardSection& section = rig.section();
    ASSERT_FALSE(rig.clipboard.panel().isShown());
    section.openHistoryButton()->click();
    EXPECT_TRUE(rig.clipboard.panel().isShown());
    EXPECT_EQ(rig.clipboard.panel().pasteTarget(), std::nullopt);
    rig.clipboard.panel().hide();
}
