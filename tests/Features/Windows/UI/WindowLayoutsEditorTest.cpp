#include "Features/Windows/UI/WindowLayoutsEditor.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Windows/WindowService.h"
#include "Features/Windows/WindowsSettings.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Desktop/Fake/FakeWindowSystem.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/ShownPicture.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Features::Windows;

namespace {

// One app whose window fills the left half, so a capture finds something.
struct LayoutsEditorFixture : testing::Test {
    LayoutsEditorFixture()
    {
        windows.screenAreas = {{{0, 0, 1000, 800}, {0, 0, 1000, 800}}};
        Platform::RunningApplication editor;
        editor.pid = 7;
        editor.identifier = QStringLiteral("org.example.Editor");
        editor.name = QStringLiteral("Editor");
        editor.isRegular = true;
        running.setApplications({editor});
        windows.mainWindows.insert(7, 0x70);
        windows.frames.insert(0x70, {0, 0, 500, 800});
    }
    void store(int count)
    {
        QList<WindowLayout> layouts;
        for (int index = 0; index < count; ++index)
            layouts.append({QUuid::createUuid(), QStringLiteral("Layout %1").arg(index + 1),
                            {{QStringLiteral("org.example.Editor"), QStringLiteral("Editor"),
                              WindowPosition::leftHalf}}});
        defaults.rules().write(WindowsSettings::layouts, layouts);
    }

    Platform::Fake::FakeUserDefaults settings;
    Core::Defaults defaults{settings};
    Platform::Fake::FakeHotKeyBackend backend;
    Core::HotKeyCenter center{backend};
    Core::ShortcutRegistry registry{center};
    Platform::Fake::FakeWindowSystem windows;
    Platform::Fake::FakeRunningApplications running;
};

} // namespace

TEST(WindowLayoutsEditorName, TrimsOnlySpacesAndTabs)
{
    EXPECT_EQ(WindowLayoutsEditor::trimmedName(QStringLiteral(" \tWork \t")), QStringLiteral("Work"));
    EXPECT_EQ(WindowLayoutsEditor::trimmedName(QStringLiteral("  ")), QString());
    EXPECT_EQ(WindowLayoutsEditor::trimmedName(QStringLiteral("\nWork")), QStringLiteral("\nWork"));
}

TEST_F(LayoutsEditorFixture, CapturesATrimmedNameAndEmptiesTheField)
{
    WindowService service{{defaults, registry, windows, running, 99}};
    WindowLayoutsEditor editor(service);
    EXPECT_TRUE(editor.showsEmptyState());
    EXPECT_FALSE(editor.showsLimit());
    editor.nameField()->setText(QStringLiteral("   "));
    EXPECT_FALSE(editor.captureButton()->isEnabled());
    editor.nameField()->setText(QStringLiteral("  Work\t"));
    ASSERT_TRUE(editor.captureButton()->isEnabled());
    editor.captureButton()->click();
    EXPECT_EQ(editor.nameField()->text(), QString());
    EXPECT_FALSE(editor.showsEmptyState());
    EXPECT_EQ(editor.shownRows(), QStringList{QStringLiteral("Work|Editor left half")});
    shownPicture(editor, {460, 0}, QStringLiteral("window-layouts-one.png"));
}

TEST_F(LayoutsEditorFixture, AtTwelveCaptureWaitsAndRemovingOneFreesIt)
{
    store(12);
    WindowService service{{defaults, registry, windows, running, 99}};
    WindowLayoutsEditor editor(service);
    editor.nameField()->setText(QStringLiteral("Thirteenth"));
    EXPECT_FALSE(editor.captureButton()->isEnabled());
    EXPECT_TRUE(editor.showsLimit());
    EXPECT_EQ(editor.shownRows().size(), 12);
    shownPicture(editor, {460, 0}, QStringLiteral("window-layouts-at-the-limit.png"));

    editor.rowButtons(QStringLiteral("Remove")).at(2)->click();
    EXPECT_EQ(service.layouts().size(), 11);
    EXPECT_FALSE(editor.shownRows().contains(QStringLiteral("Layout 3|Editor left half")));
    EXPECT_TRUE(editor.captureButton()->isEnabled());
    EXPECT_FALSE(editor.showsLimit());

    windows.frames.insert(0x70, {100, 100, 300, 300});
    editor.rowButtons(QStringLiteral("Apply")).first()->click();
    EXPECT_EQ(windows.frames.value(0x70), QRect(0, 0, 500, 800)) << "applied to the running app";
}
