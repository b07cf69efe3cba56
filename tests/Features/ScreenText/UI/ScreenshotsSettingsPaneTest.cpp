#include "Features/ScreenText/UI/ScreenshotsSettingsPane.h"

#include "Core/Settings/Defaults.h"
#include "Features/ScreenText/ScreenTextSettings.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "UI/Settings/Permissions/PermissionNote.h"
#include "UI/Settings/SettingsGroup.h"
#include "UI/Settings/SettingsPicker.h"

#include <QHash>

#include <gtest/gtest.h>

using Features::ScreenText::ScreenshotsSettingsPane;

// What the pane shows for what is stored and what the system allows: the
// follow-up (anything unknown reads as the first), one recorder per capture
// under its own owner, and the Screen Recording note only where capture is
// refused. A follow-up chosen is stored by its raw value.
TEST(ScreenshotsSettingsPane, ShowsTheFollowUpTheRecordersAndTheNoteWhereNeeded)
{
    struct Case {
        std::optional<QString> stored;
        bool allowed;
        const char* shown;
    };
    const Case cases[] = {
        {std::nullopt, true, "Show what to do with it"},
        {QStringLiteral("pin"), true, "Pin it on screen"},
        {QStringLiteral("Pin"), false, "Show what to do with it"},
        {QStringLiteral("code"), false, "Read the QR code in it"},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.shown);
        Platform::Fake::FakeUserDefaults store;
        Core::Defaults defaults{store};
        if (expected.stored)
            store.setObject(Features::ScreenText::ScreenTextSettings::followUp, Platform::SettingsValue(*expected.stored));
        Platform::Fake::FakePermissionProbe permissions;
        permissions.screenRecordingAllowed = expected.allowed;
        QHash<QString, QString> recorded; // owner → key
        ScreenshotsSettingsPane pane({.defaults = defaults,
                                      .permissions = permissions,
                                      .recorder = [&recorded](QWidget* parent, const QString& key, const QString& owner,
                                                              const std::optional<QString>&) {
                                          recorded.insert(owner, key);
                                          return new QWidget(parent);
                                      }});
        auto* picker = pane.findChild<UI::SettingsPicker*>();
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->currentText(), QString::fromUtf8(expected.shown));
        ASSERT_EQ(picker->count(), 7);
        EXPECT_EQ(picker->itemText(6), "Read the QR code in it");
        EXPECT_EQ(pane.findChildren<UI::PermissionNote*>().size(), expected.allowed ? 0 : 1);
        EXPECT_EQ(recorded, (QHash<QString, QString>{{"captureAreaShortcut", "capture.areaShortcut"},
                                                     {"captureWindowShortcut", "capture.windowShortcut"},
                                                     {"captureScreenShortcut", "capture.screenShortcut"},
                                                     {"captureRecordShortcut", "capture.recordShortcut"},
                                                     {"captureScrollingShortcut", "capture.scrollingShortcut"}}));
        const QList<UI::SettingsGroup*> groups = pane.findChildren<UI::SettingsGroup*>();
        ASSERT_EQ(groups.size(), 2);
        EXPECT_EQ(groups[1]->footerText(), "None are set out of the box, so the desktop's own screenshot keys stay its "
                                           "own; every capture is also in the palette.");

        picker->setCurrentIndex(3);
        emit picker->activated(3);
        EXPECT_EQ(store.string(Features::ScreenText::ScreenTextSettings::followUp), "pin");
    }
}
