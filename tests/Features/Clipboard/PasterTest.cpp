#include "Features/Clipboard/HtmlPlainText.h"
#include "Features/Clipboard/Paster.h"

#include "Core/Payload/Payload.h"
#include "Features/Clipboard/ClipboardImageStore.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Input/Fake/FakeKeyboardLayout.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Shell/Services/TextPasting.h"
#include "Support/Eventually.h"
#include "Support/ImageBytes.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

#include <gtest/gtest.h>

using namespace Features::Clipboard;
using Platform::SystemEventType::keyDown;

namespace {

struct PasteRig {
    Platform::Fake::FakePasteboard pasteboard;
    Platform::Fake::FakeFrontmostApplication frontmost;
    Platform::Fake::FakeInputTapMaker input;
    Platform::Fake::FakeKeyboardLayout layout;
    Platform::Fake::FakePermissionProbe permissions;
    bool modifiersHeld = false;
    Paster paster{pasteboard, frontmost, input, layout, permissions, [this] { return modifiersHeld; }};
    int outcomes = 0;

    PasteRig()
    {
        permissions.accessibilityTrusted = true;
        paster.setActivationDelay(0);
        paster.setModifierPolling(1, 40);
        QObject::connect(&paster, &Paster::pasted, [this] { ++outcomes; });
        QObject::connect(&paster, &Paster::pasteWithheld, [this] { ++outcomes; });
    }
    std::vector<Platform::SystemInputEvent> posted() const { return input.synthesised(); }
};

int loggedCount(const QString& text)
{
    return int(Platform::Fake::FakeBackends::installed().fakeLogSink().messages().filter(text).size());
}

} // namespace

TEST(Paster, PostsControlVOnTheLayoutsKeyOnlyIntoTheWindowStillInFront)
{
    PasteRig rig;
    rig.layout.keys.insert(0x76, 47); // a layout where "v" sits elsewhere
    rig.frontmost.bringForward(QStringLiteral("org.example.Editor"), {}, 7);
    ASSERT_TRUE(rig.paster.pasteWhateverIsOnThePasteboard(std::nullopt));
    ASSERT_TRUE(eventually([&] { return rig.outcomes == 1; }));
    ASSERT_EQ(rig.posted().size(), 2u);
    EXPECT_EQ(rig.posted()[0].type, keyDown);
    EXPECT_EQ(rig.posted()[0].keyCode, 47);
    EXPECT_EQ(rig.posted()[0].flags, ModifierFlags::control);

    // The focus moved before the keystroke was due: nothing is typed.
    rig.input.clearSynthesised();
    rig.frontmost.setObeysActivation(false);
    rig.frontmost.bringForward(QStringLiteral("org.example.Chat"), {}, 9);
    ASSERT_TRUE(rig.paster.pasteWhateverIsOnThePasteboard(7));
    EXPECT_EQ(rig.frontmost.activations, QList<quint64>{7});
    ASSERT_TRUE(eventually([&] { return rig.outcomes == 2; }));
    EXPECT_TRUE(rig.posted().empty());

    // No window known at all: nothing is typed.
    rig.frontmost.bringForward(std::nullopt);
    ASSERT_TRUE(rig.paster.pasteWhateverIsOnThePasteboard(std::nullopt));
    ASSERT_TRUE(eventually([&] { return rig.outcomes == 3; }));
    EXPECT_TRUE(rig.posted().empty());
}

TEST(Paster, TerminalsGetShiftAndNoPermissionMeansNoKeystroke)
{
    PasteRig rig;
    rig.frontmost.bringForward(QStringLiteral("org.gnome.Terminal"), {}, 3);
    ASSERT_TRUE(rig.paster.pasteWhateverIsOnThePasteboard(std::nullopt));
    ASSERT_TRUE(eventually([&] { return rig.outcomes == 1; }));
    ASSERT_FALSE(rig.posted().empty());
    EXPECT_EQ(rig.posted()[0].keyCode, 9);
    EXPECT_EQ(rig.posted()[0].flags, ModifierFlags::control | ModifierFlags::shift);

    rig.input.clearSynthesised();
    rig.permissions.accessibilityTrusted = false;
    rig.pasteboard.setData(QStringLiteral("text/html"), "<b>x</b>");
    EXPECT_FALSE(rig.paster.pasteWhateverIsOnThePasteboard(std::nullopt));
    int written = 0;
    rig.paster.pastePlainText([&written] { ++written; });
    ASSERT_TRUE(eventually([&] { return written == 1; }));
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("x")) << "stripped all the same";
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.posted().empty());
}

// Each window gets the keystroke it pastes on; where its paste keys read
// only the PRIMARY selection (xterm's), the entry is typed as keys instead.
TEST(Paster, EachWindowGetsItsOwnPasteKeystrokeOrTheTextTyped)
{
    struct Case {
        const char* id;
        bool terminalEmulator;
        uint64_t flags; // 0: typed
    };
    const Case cases[] = {
        {"org.example.Editor", false, ModifierFlags::control},
        {"org.gnome.Terminal", true, ModifierFlags::control | ModifierFlags::shift},
        {"com.gexperts.Tilix", true, ModifierFlags::control | ModifierFlags::shift},
        {"xfce4-terminal", true, ModifierFlags::control | ModifierFlags::shift},
        // Known by its window class alone, and by its entry's categories alone.
        {"Gnome-terminal", false, ModifierFlags::control | ModifierFlags::shift},
        {"org.example.Tilde", true, ModifierFlags::control | ModifierFlags::shift},
        {"debian-xterm", true, 0},
        {"debian-uxterm", true, 0},
        {"XTerm", false, 0},
    };
    for (const Case& c : cases) {
        PasteRig rig;
        ASSERT_TRUE(rig.paster.copyText(QStringLiteral("from the history")));
        rig.frontmost.frontIsTerminalEmulator = c.terminalEmulator;
        rig.frontmost.bringForward(QString::fromLatin1(c.id), {}, 3);
        ASSERT_TRUE(rig.paster.pasteWhateverIsOnThePasteboard(std::nullopt)) << c.id;
        ASSERT_TRUE(eventually([&] { return rig.outcomes == 1; })) << c.id;
        if (c.flags == 0) {
            EXPECT_TRUE(rig.posted().empty()) << c.id;
            EXPECT_EQ(rig.input.typings(), (QList<Platform::Fake::FakeInputTapMaker::Typing>{
                                               {QStringLiteral("from the history"), 0, Shell::TextPasting::typedKeysMarker}}))
                << c.id;
            continue;
        }
        ASSERT_EQ(rig.posted().size(), 2u) << c.id;
        EXPECT_EQ(rig.posted()[0].keyCode, 9) << c.id;
        EXPECT_EQ(rig.posted()[0].flags, c.flags) << c.id;
        EXPECT_TRUE(rig.input.typings().isEmpty()) << c.id;
    }
}

// An image or files cannot be typed: such a terminal gets nothing, and the
// person is told.
TEST(Paster, AnImageOrFilesForATerminalThatPastesOnlyTheSelectionIsRefusedAloud)
{
    QTemporaryDir folder;
    ClipboardImageStore images(folder.filePath(QStringLiteral("images")));
    const auto stored = images.files().save(encodedImage(QImage(3, 2, QImage::Format_RGB32), "PNG"));
    ASSERT_TRUE(stored);
    const QString kept = folder.filePath(QStringLiteral("kept.txt"));
    QFile(kept).open(QIODevice::WriteOnly);
    const struct {
        Core::Payload payload;
        const char* said;
    } cases[] = {
        {Core::Payload::image(*stored), "This terminal pastes only text: the image is on the clipboard."},
        {Core::Payload::files({{kept}}), "This terminal pastes only text: the files are on the clipboard."},
    };
    for (const auto& c : cases) {
        PasteRig rig;
        QStringList said;
        QObject::connect(&rig.paster, &Paster::cannotPasteThere, [&said](const QString& sentence) { said.append(sentence); });
        ASSERT_TRUE(rig.paster.copy(c.payload, images));
        rig.frontmost.bringForward(QStringLiteral("debian-xterm"), {}, 3);
        ASSERT_TRUE(rig.paster.pasteWhateverIsOnThePasteboard(std::nullopt));
        ASSERT_TRUE(eventually([&] { return rig.outcomes == 1; }));
        EXPECT_EQ(said, QStringList{QString::fromLatin1(c.said)});
        EXPECT_TRUE(rig.posted().empty());
        EXPECT_TRUE(rig.input.typings().isEmpty());
    }
}

namespace {

// A clipboard another program will not let go of: writes change nothing.
class UnwritablePasteboard : public Platform::Fake::FakePasteboard {
public:
    void writeText(const QString&, bool = false) override {}
};

} // namespace

// A write that did not happen is no paste: callers press nothing after it.
// Typing refused (no permission, no key for a character) is a sentence.
TEST(Paster, AFailedWriteIsReportedAndARefusedTypingIsASentence)
{
    UnwritablePasteboard unwritable;
    Platform::Fake::FakeFrontmostApplication frontmost;
    Platform::Fake::FakeInputTapMaker input;
    Platform::Fake::FakeKeyboardLayout layout;
    Platform::Fake::FakePermissionProbe permissions;
    permissions.accessibilityTrusted = true;
    Paster paster{unwritable, frontmost, input, layout, permissions, [] { return false; }};
    QTemporaryDir folder;
    EXPECT_FALSE(paster.copyText(QStringLiteral("x")));
    EXPECT_FALSE(paster.copy(Core::Payload::text(QStringLiteral("x")), ClipboardImageStore(folder.path())));

    // Each typing is told once the keys were posted, off the calling thread.
    const auto typed = [&paster](const QString& text, int erased) {
        std::optional<Base::Result<void>> told;
        paster.typeText(text, erased, [&told](Base::Result<void> result) { told = std::move(result); });
        EXPECT_TRUE(eventually([&told] { return told.has_value(); }));
        return told.value_or(Base::failure(QStringLiteral("never told")));
    };
    EXPECT_TRUE(typed(QStringLiteral("typed"), 2).ok());
    input.setTypingOutcome(Platform::TypingOutcome::keymapUnchangeable);
    EXPECT_EQ(typed(QStringLiteral("\u2713"), 0).error(),
              QStringLiteral("The keyboard map could not take a character the layout lacks."));
    input.setTypingOutcome(Platform::TypingOutcome::typed);
    permissions.accessibilityTrusted = false;
    EXPECT_FALSE(typed(QStringLiteral("typed"), 0).ok());
    EXPECT_EQ(input.typings(), (QList<Platform::Fake::FakeInputTapMaker::Typing>{
                                   {QStringLiteral("typed"), 2, Shell::TextPasting::typedKeysMarker}}));
}

TEST(Paster, PlainTextComesFromTheStringElseTheHtml)
{
    PasteRig rig;
    rig.pasteboard.writeText(QStringLiteral("  kept as is"));
    EXPECT_EQ(Paster::plainText(rig.pasteboard), QStringLiteral("  kept as is"));
    rig.pasteboard.clear();
    rig.pasteboard.setData(QStringLiteral("text/html"), "<p>  <b>Bold</b> words </p>");
    EXPECT_EQ(Paster::plainText(rig.pasteboard), QStringLiteral("Bold words"));
    rig.pasteboard.writeImage(encodedImage(QImage(2, 2, QImage::Format_RGB32), "PNG"));
    EXPECT_FALSE(Paster::plainText(rig.pasteboard));
    Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
    const qint64 count = rig.pasteboard.changeCount();
    rig.paster.pastePlainText();
    EXPECT_TRUE(eventually([] { return loggedCount(QStringLiteral("Nothing on the pasteboard to paste as plain text")) == 1; }));
    EXPECT_EQ(rig.pasteboard.changeCount(), count);
}

// The plain-text paste shortcut asks the clipboard's owner on a queue: an
// owner that does not answer holds nobody, and by the deadline the paste is
// given up, said in the log; its late answer pastes nothing.
TEST(Paster, APlainTextPasteNeverWaitsOnTheClipboardsOwner)
{
    PasteRig rig;
    rig.frontmost.bringForward(QStringLiteral("org.example.Editor"), {}, 5);
    rig.pasteboard.setData(QStringLiteral("text/html"), "<i>styled</i>");
    std::atomic<QThread*> readOn = nullptr;
    auto answer = std::make_shared<QSemaphore>();
    rig.pasteboard.setBeforeRead([answer, &readOn] {
        readOn = QThread::currentThread();
        answer->acquire();
    });
    rig.paster.setPlainTextDeadline(50);
    Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
    const qint64 count = rig.pasteboard.changeCount();
    int written = 0;
    rig.paster.pastePlainText([&written] { ++written; });
    EXPECT_TRUE(eventually([] {
        return loggedCount(QStringLiteral("The clipboard did not answer within 50 ms; nothing was pasted as plain text")) == 1;
    }));
    ASSERT_TRUE(eventually([&] { return readOn != nullptr; }));
    EXPECT_NE(readOn, QCoreApplication::instance()->thread());
    EXPECT_EQ(rig.pasteboard.changeCount(), count);
    answer->release();
    // Once the late answer has been taken, a second paste finds the owner answering.
    rig.pasteboard.setBeforeRead({});
    rig.paster.setPlainTextDeadline(60000);
    rig.paster.pastePlainText([&written] { ++written; });
    ASSERT_TRUE(eventually([&] { return rig.outcomes == 1; }));
    EXPECT_EQ(written, 1) << "the late answer pasted nothing";
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("styled"));
}

TEST(Paster, PlainTextPasteWaitsForModifiersToBeReleased)
{
    PasteRig rig;
    rig.frontmost.bringForward(QStringLiteral("org.example.Editor"), {}, 5);
    rig.pasteboard.setData(QStringLiteral("text/html"), "<i>styled</i>");
    rig.modifiersHeld = true;
    rig.paster.pastePlainText();
    ASSERT_TRUE(eventually([&] { return rig.pasteboard.text() == QStringLiteral("styled"); }));
    EXPECT_TRUE(rig.posted().empty());
    rig.modifiersHeld = false;
    ASSERT_TRUE(eventually([&] { return rig.outcomes == 1; }));
    EXPECT_EQ(rig.posted().size(), 2u);

    // Held past the deadline: posted anyway.
    rig.input.clearSynthesised();
    rig.modifiersHeld = true;
    rig.paster.pastePlainText();
    ASSERT_TRUE(eventually([&] { return rig.outcomes == 2; }));
    EXPECT_EQ(rig.posted().size(), 2u);
}

TEST(Paster, CopiesBackWhatIsStillThere)
{
    PasteRig rig;
    QTemporaryDir folder;
    ClipboardImageStore images(folder.filePath(QStringLiteral("images")));
    const auto stored = images.files().save(encodedImage(QImage(3, 2, QImage::Format_RGB32), "PNG"));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(rig.paster.copy(Core::Payload::image(*stored), images));
    EXPECT_FALSE(rig.pasteboard.data(QStringLiteral("image/png")).isEmpty());

    const qint64 before = rig.pasteboard.changeCount();
    QFile::remove(images.pathOf(stored->fileName));
    EXPECT_FALSE(rig.paster.copy(Core::Payload::image(*stored), images));
    const QString kept = folder.filePath(QStringLiteral("kept.txt"));
    QFile(kept).open(QIODevice::WriteOnly);
    EXPECT_FALSE(rig.paster.copy(Core::Payload::files({{folder.filePath(QStringLiteral("gone"))}}), images));
    EXPECT_EQ(rig.pasteboard.changeCount(), before);

    EXPECT_TRUE(rig.paster.copy(Core::Payload::files({{folder.filePath(QStringLiteral("gone"))}, {kept}}), images));
    EXPECT_EQ(rig.pasteboard.urls(), QList<QUrl>{QUrl::fromLocalFile(kept)});
}

// Any program's HTML: deep nesting made Qt's import take half a minute on
// the GUI thread.
TEST(Paster, HtmlIsMadePlainInTheBackgroundAndDeepNestingInOnePass)
{
    QByteArray nested;
    for (int level = 0; level < 20000; ++level)
        nested += "<div>";
    nested += "deep &amp; <b>bold</b>";
    for (int level = 0; level < 20000; ++level)
        nested += "</div>";
    EXPECT_GT(HtmlPlainText::nestingDepth(QString::fromUtf8(nested), HtmlPlainText::deepestImported),
              HtmlPlainText::deepestImported);

    PasteRig rig;
    rig.frontmost.bringForward(QStringLiteral("org.example.Editor"), {}, 5);
    rig.pasteboard.setData(QStringLiteral("text/html"), nested);
    int written = 0;
    rig.paster.pastePlainText([&written] { ++written; });
    EXPECT_EQ(written, 0); // not yet: the read and the conversion run elsewhere
    ASSERT_TRUE(eventually([&] { return rig.pasteboard.text() == QStringLiteral("deep & bold"); }, 10000));
    EXPECT_EQ(written, 1);
    EXPECT_TRUE(eventually([&] { return rig.outcomes == 1; }));
}

TEST(Paster, StrippingTagsKeepsTheTextAndItsLines)
{
    const struct {
        const char* html;
        const char* text;
    } cases[] = {
        {"<p>one</p><p>two</p>", "one\ntwo"},
        {"a<br>b<br/>c", "a\nb\nc"},
        {"<ul><li>x</li><li>y</li></ul>", "x\ny"},
        {"  spaced\n\t out  ", "spaced out"},
        {"<script>alert(1)</script><style>p{}</style>shown", "shown"},
        {"&lt;tag&gt; &quot;q&quot; &#65;&#x42; &bogus; &", "<tag> \"q\" AB &bogus; &"},
        {"<!-- note -->kept<", "kept"},
        {"no tags at all", "no tags at all"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HtmlPlainText::stripped(QString::fromUtf8(c.html)), QString::fromUtf8(c.text)) << c.html;
    // Small and shallow: Qt's own import.
    EXPECT_EQ(HtmlPlainText::of("<p>  <b>Bold</b> words </p>"), QStringLiteral("Bold words"));
}
