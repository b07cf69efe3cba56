#include "Features/Clipboard/HtmlPlainText.h"
#include "Features/Clipboard/Paster.h"

#include "Core/Payload/Payload.h"
#include "Features/Clipboard/ClipboardImageStore.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Input/Fake/FakeKeyboardLayout.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Support/Eventually.h"
#include "Support/ImageBytes.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Features::Clipboard;
using Platform::SystemEventType::keyDown;

namespace {

struct PasteRig {
    Platform::Fake::FakePasteboard pasteboard;
    Platform::Fake::FakePasteboard primary;
    Platform::Fake::FakeFrontmostApplication frontmost;
    Platform::Fake::FakeInputTapMaker input;
    Platform::Fake::FakeKeyboardLayout layout;
    Platform::Fake::FakePermissionProbe permissions;
    bool modifiersHeld = false;
    Paster paster{pasteboard, primary, frontmost, input, layout, permissions, [this] { return modifiersHeld; }};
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
    rig.pasteboard.writeText(QStringLiteral("x"));
    EXPECT_FALSE(rig.paster.pasteWhateverIsOnThePasteboard(std::nullopt));
    EXPECT_FALSE(rig.paster.pastePlainText());
    EXPECT_TRUE(rig.posted().empty());
}

// Each window gets the keystroke it pastes on; for Shift+Insert the text is
// lent to the PRIMARY selection too, and given back once taken.
TEST(Paster, EachWindowGetsItsOwnPasteKeystroke)
{
    struct Case {
        const char* id;
        bool terminalEmulator;
        int64_t key;
        uint64_t flags;
    };
    constexpr int64_t insertKey = 114, vKey = 9;
    const Case cases[] = {
        {"org.example.Editor", false, vKey, ModifierFlags::control},
        {"org.gnome.Terminal", true, vKey, ModifierFlags::control | ModifierFlags::shift},
        {"debian-xterm", true, insertKey, ModifierFlags::shift},
        {"debian-uxterm", true, insertKey, ModifierFlags::shift},
        // xterm without its desktop entry, named by its window class.
        {"XTerm", false, insertKey, ModifierFlags::shift},
        // A terminal only its entry's categories tell of.
        {"org.example.Tilde", true, insertKey, ModifierFlags::shift},
    };
    for (const Case& c : cases) {
        PasteRig rig;
        rig.pasteboard.writeText(QStringLiteral("from the history"));
        rig.primary.setText(QStringLiteral("what the person selected"));
        const Platform::PasteboardSnapshot selected = rig.primary.snapshot();
        rig.frontmost.frontIsTerminalEmulator = c.terminalEmulator;
        rig.frontmost.bringForward(QString::fromLatin1(c.id), {}, 3);
        ASSERT_TRUE(rig.paster.pasteWhateverIsOnThePasteboard(std::nullopt)) << c.id;
        ASSERT_TRUE(eventually([&] { return rig.outcomes == 1; })) << c.id;
        ASSERT_EQ(rig.posted().size(), 2u) << c.id;
        EXPECT_EQ(rig.posted()[0].keyCode, c.key) << c.id;
        EXPECT_EQ(rig.posted()[0].flags, c.flags) << c.id;
        if (c.key != insertKey) {
            EXPECT_EQ(rig.primary.snapshot(), selected) << c.id;
            continue;
        }
        EXPECT_EQ(rig.primary.text(), QStringLiteral("from the history")) << c.id;
        EXPECT_TRUE(eventually([&] { return rig.primary.snapshot() == selected; })) << c.id << ": given back";
    }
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
    EXPECT_FALSE(rig.paster.pastePlainText());
}

TEST(Paster, PlainTextPasteWaitsForModifiersToBeReleased)
{
    PasteRig rig;
    rig.frontmost.bringForward(QStringLiteral("org.example.Editor"), {}, 5);
    rig.pasteboard.setData(QStringLiteral("text/html"), "<i>styled</i>");
    rig.modifiersHeld = true;
    ASSERT_TRUE(rig.paster.pastePlainText());
    ASSERT_TRUE(eventually([&] { return rig.pasteboard.text() == QStringLiteral("styled"); }));
    EXPECT_TRUE(rig.posted().empty());
    rig.modifiersHeld = false;
    ASSERT_TRUE(eventually([&] { return rig.outcomes == 1; }));
    EXPECT_EQ(rig.posted().size(), 2u);

    // Held past the deadline: posted anyway.
    rig.input.clearSynthesised();
    rig.modifiersHeld = true;
    ASSERT_TRUE(rig.paster.pastePlainText());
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
    ASSERT_TRUE(rig.paster.pastePlainText([&written] { ++written; }));
    EXPECT_EQ(written, 0); // not yet: the conversion runs elsewhere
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
