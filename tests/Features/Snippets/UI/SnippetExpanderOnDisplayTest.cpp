#include "Core/Settings/SettingsRules.h"
#include "Features/Snippets/Snippet.h"
#include "Features/Snippets/SnippetExpander.h"
#include "Features/Snippets/SnippetService.h"
#include "Features/Snippets/SnippetStore.h"
#include "Features/Snippets/SnippetsSettings.h"
#include "Features/Snippets/UI/SnippetsPage.h"
#include "Platform/Clipboard/LinuxPasteboard.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Input/Fake/FakeSecureInput.h"
#include "Platform/Input/Tap/XInputTapMaker.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/DisplayProcess.h"
#include "Support/Eventually.h"
#include "Support/TypingStandIn.h"
#include "Support/XTestKeyboard.h"

#include <xcb/xcb.h>

#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUuid>

#include <X11/keysym.h>

#include <gtest/gtest.h>

using Features::Snippets::Snippet;
using Features::Snippets::SnippetExpander;

namespace {

const char* const displayVariable = "TESSARY_EXPANDER_DISPLAY";

} // namespace

TEST(SnippetExpanderOnDisplay, SigTypedThroughXTestBecomesItsExpansionAsKeysAndTheKeymapIsPutBack)
{
    DisplayProcess::run(QStringLiteral("SnippetExpanderOnDisplayChild.InTheDisplaysOwnProcess"), displayVariable);
}

TEST(SnippetExpanderOnDisplay, ThePagesSwitchTurnsExpansionOnAndOff)
{
    DisplayProcess::run(QStringLiteral("SnippetExpanderOnDisplayChild.SwitchInTheDisplaysOwnProcess"), displayVariable);
}

TEST(SnippetExpanderOnDisplayChild, SwitchInTheDisplaysOwnProcess)
{
    if (!DisplayProcess::isTheCopy(displayVariable))
        GTEST_SKIP() << "Runs only in the X11 process the test above starts.";
    const QByteArray displayName = qgetenv(displayVariable);
    QTemporaryDir folder;
    Features::Snippets::SnippetStore(folder.path())
        .save({Snippet{QUuid::createUuid(), QStringLiteral(";sig"), QStringLiteral("Best regards"), true}});
    Platform::Fake::FakeUserDefaults settings;
    Core::SettingsRules rules{settings};
    Platform::Linux::XInputTapMaker input(displayName, false);
    Platform::Linux::LinuxPasteboard pasteboard;
    Platform::Fake::FakeSecureInput secureInput;
    Platform::Fake::FakePermissionProbe permissions;
    permissions.accessibilityTrusted = true;
    Platform::Fake::FakeFrontmostApplication frontmost;
    TypingStandIn typing(input);
    auto expander = std::make_unique<SnippetExpander>(input, pasteboard, secureInput, permissions, frontmost, [] { return false; });
    expander->setTyping([&typing] { return &typing; });
    Features::Snippets::SnippetService service(std::make_unique<Features::Snippets::SnippetStore>(folder.path()), rules,
                                               std::move(expander), [] { return true; });
    Features::Snippets::SnippetsPage page(service);
    page.show();
    service.start();
    ASSERT_FALSE(service.isRunning()) << "expansion starts switched off";
    ASSERT_EQ(page.expansionSwitch()->text(), QStringLiteral("Expand snippets as I type"));
    ASSERT_FALSE(page.expansionSwitch()->isChecked());

    page.expansionSwitch()->click();
    EXPECT_TRUE(rules.read(Features::Snippets::SnippetsSettings::enabled));
    ASSERT_TRUE(service.isRunning()) << (service.startError() ? qPrintable(*service.startError()) : "");

    QLineEdit field;
    ASSERT_TRUE(DisplayProcess::focusToTypeInto(field));
    XTestKeyboard keyboard(displayName);
    keyboard.typeEach({XK_semicolon, XK_s, XK_i, XK_g});
    EXPECT_TRUE(eventually([&] { return field.text() == QLatin1String("Best regards"); }, 10000))
        << qPrintable(field.text());

    page.expansionSwitch()->click();
    EXPECT_FALSE(rules.read(Features::Snippets::SnippetsSettings::enabled));
    EXPECT_FALSE(service.isRunning());
}

namespace {

// Whether any key of the display's keymap types this keysym now.
bool keymapHolds(const QByteArray& display, uint32_t keysym)
{
    xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const uint8_t count = uint8_t(setup->max_keycode - setup->min_keycode + 1);
    xcb_get_keyboard_mapping_reply_t* mapping = xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, count), nullptr);
    bool held = false;
    if (mapping) {
        const xcb_keysym_t* keysyms = xcb_get_keyboard_mapping_keysyms(mapping);
        for (int i = 0; i < xcb_get_keyboard_mapping_keysyms_length(mapping); ++i)
            held = held || keysyms[i] == keysym;
        std::free(mapping);
    }
    xcb_disconnect(connection);
    return held;
}

} // namespace

TEST(SnippetExpanderOnDisplayChild, InTheDisplaysOwnProcess)
{
    if (!DisplayProcess::isTheCopy(displayVariable))
        GTEST_SKIP() << "Runs only in the X11 process the test above starts.";
    const QByteArray displayName = qgetenv(displayVariable);

    QLineEdit field;
    ASSERT_TRUE(DisplayProcess::focusToTypeInto(field));

    auto* held = new QMimeData;
    held->setText(QStringLiteral("what the person copied"));
    held->setData(QStringLiteral("application/x-own-marker"), QByteArrayLiteral("kept"));
    QGuiApplication::clipboard()->setMimeData(held);
    Platform::Linux::LinuxPasteboard pasteboard;
    const qint64 copies = pasteboard.changeCount();

    Platform::Linux::XInputTapMaker input(displayName, false);
    input.setKeymapRestoreDelay(600000);
    Platform::Fake::FakeSecureInput secureInput;
    Platform::Fake::FakePermissionProbe permissions;
    permissions.accessibilityTrusted = true;
    Platform::Fake::FakeFrontmostApplication frontmost;
    TypingStandIn typing(input);
    SnippetExpander expander(input, pasteboard, secureInput, permissions, frontmost, [] { return false; });
    expander.setTyping([&typing] { return &typing; });
    // The layout lacks most of it: those go on spare keys bound for the moment.
    // Its own ";sig", typed by us and marked, does not fire again.
    const QString expansion = QStringLiteral("Best regards ;sig \u2014 Gr\u00fc\u00dfe \u2713 \u4f60\u597d \U0001F642 {cursor}Ana");
    expander.matcher().update({Snippet{QUuid::createUuid(), QStringLiteral(";sig"), expansion, true}});
    ASSERT_EQ(expander.start(), std::nullopt);
    bool typed = false;
    QObject::connect(&expander, &SnippetExpander::typed, [&] { typed = true; });

    XTestKeyboard keyboard(displayName);
    keyboard.typeEach({XK_semicolon, XK_s, XK_i, XK_g});
    ASSERT_TRUE(eventually([&] { return typed; }));
    keyboard.typeEach({XK_x});
    const QString arrived = QStringLiteral("Best regards ;sig \u2014 Gr\u00fc\u00dfe \u2713 \u4f60\u597d \U0001F642 xAna");
    EXPECT_TRUE(eventually([&] { return field.text() == arrived; })) << qPrintable(field.text());
    EXPECT_EQ(pasteboard.changeCount(), copies) << "the clipboard was neither lent nor written";
    EXPECT_TRUE(QGuiApplication::clipboard()->ownsClipboard());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("what the person copied"));
    // The check mark's keysym (XK_checkmark) is on a spare key until typing has been quiet a while.
    EXPECT_TRUE(keymapHolds(displayName, 0xaf3));
    input.setKeymapRestoreDelay(10);
    expander.insertLiteral(QStringLiteral("\u2713"));
    EXPECT_TRUE(eventually([&] { return field.text().endsWith(QStringLiteral("x\u2713Ana")); })) << qPrintable(field.text());
    EXPECT_TRUE(eventually([&] { return !keymapHolds(displayName, 0xaf3); })) << "the spare key is put back";
}
