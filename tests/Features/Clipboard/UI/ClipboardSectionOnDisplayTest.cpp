#include "Features/Clipboard/UI/ClipboardSection.h"

#include "Core/Settings/Defaults.h"
#include "Features/Clipboard/ClipboardCapture.h"
#include "Features/Clipboard/ClipboardEntryUse.h"
#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "Features/Clipboard/ClipboardStore.h"
#include "Features/Clipboard/Paster.h"
#include "Features/Clipboard/UI/ClipboardSectionRow.h"
#include "Platform/Clipboard/LinuxPasteboard.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Input/Fake/FakeSecureInput.h"
#include "Platform/Input/Keyboard/X11KeyboardLayout.h"
#include "Platform/Input/Tap/XInputTapMaker.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/ClipboardOwnerClient.h"
#include "Support/DisplayProcess.h"
#include "Support/Eventually.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Features::Clipboard;

namespace {

const char* const sectionDisplayVariable = "TESSARY_CLIPBOARD_SECTION_DISPLAY";

} // namespace

TEST(ClipboardSectionOnDisplay, ChoosingAnEntryPastesIntoTheWindowInFrontOrOnlyCopiesAndTicks)
{
    DisplayProcess::run(QStringLiteral("ClipboardSectionOnDisplayChild.InTheDisplaysOwnProcess"), sectionDisplayVariable);
}

// Another program owns the clipboard and a field of a window in front has the
// keyboard; the section pastes the chosen entry there through the real
// clipboard and keystrokes, and with pasting off only copies it.
TEST(ClipboardSectionOnDisplayChild, InTheDisplaysOwnProcess)
{
    if (!DisplayProcess::isTheCopy(sectionDisplayVariable))
        GTEST_SKIP() << "Runs only in the X11 process the test above starts.";
    const QByteArray displayName = qgetenv(sectionDisplayVariable);

    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults(store);
    ClipboardSettings settings(defaults);
    Platform::Linux::LinuxPasteboard pasteboard;
    Platform::Fake::FakeFrontmostApplication frontmost;
    Platform::Fake::FakeSecureInput secureInput;
    const QString images = folder.filePath(QStringLiteral("images"));
    ClipboardStore history(folder.path(), ClipboardImageStore(images));
    ClipboardMonitor monitor(pasteboard, frontmost, secureInput, settings, ClipboardImageStore(images),
                             {[](const QStringList&) { return false; }, [](const QString&) { return false; }});
    ClipboardHistoryService service(history, monitor, settings);
    Platform::Linux::XInputTapMaker input(displayName, false);
    Platform::Linux::X11KeyboardLayout layout(displayName);
    Platform::Fake::FakePermissionProbe permissions;
    permissions.accessibilityTrusted = true;
    Paster paster(pasteboard, frontmost, input, layout, permissions, [] { return false; });
    ClipboardEntryUse use(service, paster, settings, QStringLiteral("tessary"));
    service.record({Core::Payload::text(QStringLiteral("from the history")), {}, {}});
    service.record({Core::Payload::text(QStringLiteral("newer")), {}, {}});

    ClipboardOwnerClient owner(displayName);
    owner.copy("someone else's copy", false);
    ASSERT_TRUE(owner.owns());

    QLineEdit field;
    ASSERT_TRUE(DisplayProcess::focusToTypeInto(field));
    // The editor that was in front when the panel opened.
    const Platform::FrontAppSnapshot editor{7, QStringLiteral("org.example.Editor"), QStringLiteral("Editor")};
    frontmost.bringForward(editor.identifier, editor.name, editor.window);
    int hidden = 0;
    ClipboardSection section(service, {
                                          .use = [&](const ClipboardEntry& entry) {
                                              return use.useFromPanel(entry, editor, [&] { ++hidden; });
                                          },
                                          .pasteOnSelect = [&] { return settings.pasteOnSelect(); },
                                      });
    ASSERT_EQ(section.rows().size(), 2);
    EXPECT_EQ(section.rows()[1]->toolTip(), "Paste into the app in front");

    section.rows()[1]->click();
    EXPECT_TRUE(eventually([&] { return field.text() == QLatin1String("from the history"); }, 10000))
        << qPrintable(field.text());
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(eventually([&] {
        owner.serve();
        return !owner.owns();
    }));
    EXPECT_EQ(section.model().copied(), std::nullopt);
    EXPECT_EQ(service.entries().first().payload.textValue() ? *service.entries().first().payload.textValue() : QString(),
              "from the history");

    store.setObject(ClipboardSettings::Declared::pasteOnSelect.key, false);
    field.clear();
    ASSERT_EQ(section.rows()[1]->accessibleName(), "newer");
    section.rows()[1]->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "newer");
    EXPECT_EQ(monitor.lastChangeCount(), pasteboard.changeCount());
    EXPECT_EQ(service.entries().size(), 2);
    EXPECT_EQ(hidden, 1);
    ASSERT_TRUE(section.model().copied().has_value());
    EXPECT_EQ(section.rows()[0]->accessibleName(), "newer");
    EXPECT_TRUE(section.rows()[0]->showsCopied());
    EXPECT_EQ(section.rows()[0]->toolTip(), "Copy");
    EXPECT_TRUE(eventually([&] { return !section.model().copied().has_value(); }, 5000));
    EXPECT_FALSE(section.rows()[0]->showsCopied());
    EXPECT_TRUE(field.text().isEmpty());
}
