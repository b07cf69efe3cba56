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
#include "Platform/Input/Keyboard/X11KeyboardLayout.h"
#include "Platform/Input/Tap/XInputTapMaker.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/DisplayProcess.h"
#include "Support/Eventually.h"
#include "Support/XTestKeyboard.h"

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

TEST(SnippetExpanderOnDisplay, SigTypedThroughXTestBecomesBestRegardsAndTheClipboardComesBack)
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
    Platform::Linux::LinuxPasteboard primary(5000, Platform::Linux::LinuxPasteboard::Source::primarySelection);
    Platform::Fake::FakeSecureInput secureInput;
    Platform::Fake::FakePermissionProbe permissions;
    permissions.accessibilityTrusted = true;
    Platform::Fake::FakeFrontmostApplication frontmost;
    Platform::Linux::X11KeyboardLayout layout(displayName);
    Features::Snippets::SnippetService service(
        std::make_unique<Features::Snippets::SnippetStore>(folder.path()), rules,
        std::make_unique<SnippetExpander>(input, pasteboard, primary, secureInput, permissions, frontmost, layout, [] { return false; }),
        [] { return true; });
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

TEST(SnippetExpanderOnDisplayChild, InTheDisplaysOwnProcess)
{
    if (!DisplayProcess::isTheCopy(displayVariable))
        GTEST_SKIP() << "Runs only in the X11 process the test above starts.";
    const QByteArray displayName = qgetenv(displayVariable);

    QLineEdit field;
    ASSERT_TRUE(DisplayProcess::focusToTypeInto(field));

    auto* held = new QMimeData;
    held->setText(QStringLiteral("what the person copied"));
    held->setHtml(QStringLiteral("<i>what the person copied</i>"));
    held->setData(QStringLiteral("application/x-own-marker"), QByteArrayLiteral("kept"));
    QGuiApplication::clipboard()->setMimeData(held);
    Platform::Linux::LinuxPasteboard pasteboard;
    const Platform::PasteboardSnapshot before = pasteboard.snapshot();
    ASSERT_EQ(before.items.size(), 3);

    Platform::Linux::XInputTapMaker input(displayName, false);
    Platform::Fake::FakeSecureInput secureInput;
    Platform::Fake::FakePermissionProbe permissions;
    permissions.accessibilityTrusted = true;
    Platform::Fake::FakeFrontmostApplication frontmost;
    Platform::Linux::X11KeyboardLayout layout(displayName);
    Platform::Linux::LinuxPasteboard primary(5000, Platform::Linux::LinuxPasteboard::Source::primarySelection);
    SnippetExpander expander(input, pasteboard, primary, secureInput, permissions, frontmost, layout, [] { return false; });
    int resyncs = 0;
    expander.setClipboardResync([&] { ++resyncs; });
    expander.matcher().update(
        {Snippet{QUuid::createUuid(), QStringLiteral(";sig"), QStringLiteral("Best regards"), true}});
    ASSERT_EQ(expander.start(), std::nullopt);
    bool typed = false;
    QObject::connect(&expander, &SnippetExpander::typed, [&] { typed = true; });

    XTestKeyboard keyboard(displayName);
    keyboard.typeEach({XK_semicolon, XK_s, XK_i, XK_g});
    EXPECT_TRUE(eventually([&] { return field.text() == QLatin1String("Best regards"); }, 10000))
        << qPrintable(field.text());
    ASSERT_TRUE(eventually([&] { return typed; }, 10000));
    EXPECT_EQ(pasteboard.snapshot(), before) << "the clipboard holds what it held before";
    EXPECT_EQ(resyncs, 2) << "the history was told of the lent text and of its return";
}
