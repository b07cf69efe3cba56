#include "Core/Payload/Payload.h"
#include "Features/Clipboard/ClipboardImageStore.h"
#include "Features/Clipboard/Paster.h"
#include "Features/Snippets/Snippet.h"
#include "Features/Snippets/SnippetExpander.h"
#include "Platform/Clipboard/LinuxPasteboard.h"
#include "Platform/Desktop/AppIdentity.h"
#include "Platform/Desktop/Windows/LinuxFrontmostApplication.h"
#include "Platform/Input/Fake/FakeSecureInput.h"
#include "Platform/Input/Keyboard/X11KeyboardLayout.h"
#include "Platform/Input/Tap/XInputTapMaker.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Support/DisplayProcess.h"
#include "Support/Eventually.h"
#include "Support/FileTree.h"
#include "Support/WindowManagedDisplay.h"
#include "Support/XTestKeyboard.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QUuid>

#include <X11/keysym.h>

#include <gtest/gtest.h>

using Features::Snippets::Snippet;
using Features::Snippets::SnippetExpander;

namespace {

const char* const terminalPasteVariable = "TESSARY_TERMINAL_PASTE_DISPLAY";

QByteArray terminalPasteRead(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the person had on each selection before any paste.
void terminalPasteHoldSelections()
{
    auto* copied = new QMimeData;
    copied->setText(QStringLiteral("what the person copied"));
    QGuiApplication::clipboard()->setMimeData(copied, QClipboard::Clipboard);
    auto* selected = new QMimeData;
    selected->setText(QStringLiteral("what the person selected"));
    QGuiApplication::clipboard()->setMimeData(selected, QClipboard::Selection);
}

} // namespace

// A snippet typed into a real xterm, and an entry of the history pasted into
// it, reach its shell whole and alone, as they reach a GTK entry beside it;
// both selections hold afterwards what they held before.
TEST(TerminalPasteOnDisplay, XtermAndAGtkEntryGetSnippetsAndHistoryPastesWhole)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xterm")).isEmpty())
        GTEST_SKIP() << "xterm is not installed (scripts/setup installs it)";
    if (QProcess::execute(QStringLiteral("/usr/bin/python3"),
                          {QStringLiteral("-c"), QStringLiteral("import gi; gi.require_version('Gtk', '3.0')")})
        != 0)
        GTEST_SKIP() << "GTK's Python bindings are not installed (scripts/setup installs them)";
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    DisplayProcess::runOn(desktop.name(), desktop.environment(),
                          QStringLiteral("TerminalPasteOnDisplayChild.InTheDisplaysOwnProcess"), terminalPasteVariable);
}

TEST(TerminalPasteOnDisplayChild, InTheDisplaysOwnProcess)
{
    if (!DisplayProcess::isTheCopy(terminalPasteVariable))
        GTEST_SKIP() << "Runs only in the X11 process the test above starts.";
    const QByteArray displayName = qgetenv(terminalPasteVariable);
    FileTree files;
    const QString typed = files.filePath(QStringLiteral("typed"));
    const QString ready = files.filePath(QStringLiteral("ready"));

    Platform::Linux::LinuxPasteboard pasteboard;
    Platform::Linux::LinuxPasteboard primary(5000, Platform::Linux::LinuxPasteboard::Source::primarySelection);
    Platform::Linux::LinuxFrontmostApplication frontmost(displayName, Platform::AppIdentity::applicationFolders());
    Platform::Linux::XInputTapMaker input(displayName, false);
    Platform::Linux::X11KeyboardLayout layout(displayName);
    Platform::Fake::FakeSecureInput secureInput;
    Platform::Fake::FakePermissionProbe permissions;
    permissions.accessibilityTrusted = true;
    SnippetExpander expander(input, pasteboard, primary, secureInput, permissions, frontmost, layout,
                             [] { return false; });
    expander.matcher().update(
        {Snippet{QUuid::createUuid(), QStringLiteral(";sig"), QStringLiteral("Best regards, Ada"), true}});
    ASSERT_EQ(expander.start(), std::nullopt);
    int typings = 0;
    QObject::connect(&expander, &SnippetExpander::typed, [&] { ++typings; });
    Features::Clipboard::Paster paster(pasteboard, primary, frontmost, input, layout, permissions, [] { return false; });
    paster.setActivationDelay(0);
    // A busy xterm may ask for the lent selection later than the loan's few
    // seconds; the selection is then given back first and the paste is lost.
    paster.setSelectionLoanDeadline(eventuallyTimeoutMs);
    int pastes = 0;
    QObject::connect(&paster, &Features::Clipboard::Paster::pasted, [&] { ++pastes; });
    const Features::Clipboard::ClipboardImageStore images(files.filePath(QStringLiteral("images")));
    XTestKeyboard keyboard(displayName);

    // Types the trigger, then pastes the history's entry, with a Return
    // after each where `pressReturn`; `received` is all the window has taken
    // so far, which must become `afterSnippet`, then `afterPaste`.
    const auto snippetAndHistoryPaste = [&](bool pressReturn, const std::function<QByteArray()>& received,
                                            const QByteArray& afterSnippet, const QByteArray& afterPaste) {
        terminalPasteHoldSelections();
        const Platform::PasteboardSnapshot copied = pasteboard.snapshot();
        const Platform::PasteboardSnapshot selected = primary.snapshot();
        const int typingsBefore = typings;
        keyboard.typeEach({XK_semicolon, XK_s, XK_i, XK_g});
        ASSERT_TRUE(eventually([&] { return typings == typingsBefore + 1; })) << "the window took the expansion";
        EXPECT_EQ(pasteboard.snapshot(), copied) << "the clipboard is given back";
        EXPECT_EQ(primary.snapshot(), selected) << "the PRIMARY selection is given back";
        if (pressReturn)
            keyboard.typeEach({XK_Return});
        EXPECT_TRUE(eventually([&] { return received() == afterSnippet; })) << received().constData();

        const int pastesBefore = pastes;
        ASSERT_TRUE(paster.copy(Core::Payload::text(QStringLiteral("git log --oneline -3")), images));
        ASSERT_TRUE(paster.pasteWhateverIsOnThePasteboard(std::nullopt));
        ASSERT_TRUE(eventually([&] { return pastes == pastesBefore + 1; }));
        // The window asks for the text in its own time; it has it once the
        // lent selection is given back, and only then is Return pressed.
        // The selection is not read meanwhile: reading the lent text here
        // would take it first and end the loan before the window asks.
        EXPECT_TRUE(eventually([&] { return !paster.isLendingSelection(); })) << "the PRIMARY selection is given back";
        EXPECT_EQ(primary.snapshot(), selected) << "the PRIMARY selection holds what it held";
        if (pressReturn)
            keyboard.typeEach({XK_Return});
        EXPECT_TRUE(eventually([&] { return received() == afterPaste; })) << received().constData();
    };

    // A shell reading lines as an interactive one does, through readline
    // (where Ctrl+V quotes the next key), and writing each to a file.
    QProcess xterm;
    xterm.start(QStringLiteral("xterm"),
                {QStringLiteral("-e"), QStringLiteral("bash"), QStringLiteral("--norc"), QStringLiteral("--noprofile"),
                 QStringLiteral("-c"),
                 QStringLiteral("touch \"$1\"; while IFS= read -e -r line; do printf '%s\\n' \"$line\" >> \"$2\"; done"),
                 QStringLiteral("reader"), ready, typed});
    ASSERT_TRUE(xterm.waitForStarted(eventuallyTimeoutMs));
    ASSERT_TRUE(eventually([&] { return QFile::exists(ready) && frontmost.identifier() == QStringLiteral("debian-xterm"); }))
        << "xterm is in front: " << frontmost.identifier().value_or(QString()).toStdString();
    EXPECT_TRUE(frontmost.isTerminalEmulator());
    snippetAndHistoryPaste(true, [&] { return terminalPasteRead(typed); }, "Best regards, Ada\n",
                           "Best regards, Ada\ngit log --oneline -3\n");
    xterm.kill();
    xterm.waitForFinished(3000);

    // A GTK entry, which pastes on Ctrl+V, printing its text at each change.
    QProcess gtk;
    gtk.start(QStringLiteral("/usr/bin/python3"),
              {QStringLiteral("-c"), QStringLiteral("import gi\n"
                                                    "gi.require_version('Gtk', '3.0')\n"
                                                    "from gi.repository import Gtk\n"
                                                    "window = Gtk.Window(title='Entry')\n"
                                                    "entry = Gtk.Entry()\n"
                                                    "entry.connect('changed', lambda e: print(e.get_text(), flush=True))\n"
                                                    "window.add(entry)\n"
                                                    "window.show_all()\n"
                                                    "Gtk.main()\n")});
    ASSERT_TRUE(gtk.waitForStarted(eventuallyTimeoutMs));
    ASSERT_TRUE(eventually([&] { return keyboard.focusedTitle() == "Entry"; })) << keyboard.focusedTitle().constData();
    EXPECT_FALSE(frontmost.isTerminalEmulator());
    QByteArray printed;
    const auto shown = [&] {
        printed += gtk.readAllStandardOutput();
        const QList<QByteArray> lines = printed.split('\n');
        return lines.size() >= 2 ? lines.at(lines.size() - 2) : QByteArray();
    };
    snippetAndHistoryPaste(false, shown, "Best regards, Ada", "Best regards, Adagit log --oneline -3");
    gtk.kill();
    gtk.waitForFinished(3000);
}
