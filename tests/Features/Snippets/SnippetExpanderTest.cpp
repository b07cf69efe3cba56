#include "Features/Snippets/Snippet.h"
#include "Features/Snippets/SnippetExpander.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Input/Fake/FakeKeyboardLayout.h"
#include "Platform/Input/Fake/FakeSecureInput.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Support/Eventually.h"

#include <QCoreApplication>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

using Features::Snippets::Snippet;
using Features::Snippets::SnippetExpander;
using Platform::InputTapLocation;
using Platform::SystemInputEvent;
namespace Type = Platform::SystemEventType;

namespace {

constexpr int64_t backspaceKey = 51, leftArrowKey = 123;

Snippet liveSnippet(const QString& trigger, const QString& expansion)
{
    return Snippet{QUuid::createUuid(), trigger, expansion, true};
}

// An expander over the fake input stream and clipboard, with ;sig live.
struct ExpanderRig {
    Platform::Fake::FakeInputTapMaker input;
    Platform::Fake::FakePasteboard pasteboard;
    Platform::Fake::FakePasteboard primary;
    Platform::Fake::FakeSecureInput secureInput;
    Platform::Fake::FakePermissionProbe permissions;
    Platform::Fake::FakeFrontmostApplication frontmost;
    Platform::Fake::FakeKeyboardLayout layout;
    int modifierPollsHeld = 0;
    int resyncs = 0;
    int typings = 0;
    SnippetExpander expander{input,     pasteboard, primary, secureInput, permissions, frontmost, layout,
                             [this] { return modifierPollsHeld-- > 0; }};

    explicit ExpanderRig(QList<Snippet> snippets = {liveSnippet(QStringLiteral(";sig"), QStringLiteral("Best regards"))})
    {
        permissions.accessibilityTrusted = true;
        expander.matcher().update(snippets);
        expander.setClipboardResync([this] { ++resyncs; });
        expander.setRestoreDeadline(60000);
        expander.setModifierPolling(1, 50);
        QObject::connect(&expander, &SnippetExpander::typed, [this] { ++typings; });
    }

    void key(char32_t character, uint64_t flags = 0, int64_t marker = 0)
    {
        SystemInputEvent event;
        event.type = Type::keyDown;
        event.character = character;
        event.flags = flags;
        event.sourceUserData = marker;
        input.deliver(InputTapLocation::session, event);
    }
    void type(const QString& text, uint64_t flags = 0)
    {
        for (QChar c : text)
            key(c.unicode(), flags);
    }
    void send(uint32_t type)
    {
        SystemInputEvent event;
        event.type = type;
        input.deliver(InputTapLocation::session, event);
    }
    // The keys posted, down strokes only, after the next turns of the loop.
    std::vector<SystemInputEvent> postedKeyDowns()
    {
        QCoreApplication::processEvents();
        std::vector<SystemInputEvent> downs;
        for (const SystemInputEvent& event : input.synthesised())
            if (event.type == Type::keyDown)
                downs.push_back(event);
        return downs;
    }
    int posted(int64_t keyCode)
    {
        const std::vector<SystemInputEvent> downs = postedKeyDowns();
        return int(std::count_if(downs.begin(), downs.end(), [keyCode](const auto& e) { return e.keyCode == keyCode; }));
    }
    // The window in front takes the lent text, as its paste does.
    void targetFetches()
    {
        (void)pasteboard.text();
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST(SnippetExpander, FiresOnlyForATriggerTypedWithoutInterruption)
{
    const struct {
        const char* what;
        std::function<void(ExpanderRig&)> steps;
        bool fires;
    } cases[] = {
        {"typed plainly", [](ExpanderRig& r) { r.type(QStringLiteral(";sig")); }, true},
        {"after other text", [](ExpanderRig& r) { r.type(QStringLiteral("abc;sig")); }, true},
        {"typed whole with Shift held", [](ExpanderRig& r) { r.type(QStringLiteral(";sig"), ModifierFlags::shift); },
         true},
        {"our own marked key in between leaves the buffer alone",
         [](ExpanderRig& r) {
             r.type(QStringLiteral(";si"));
             r.key(U'x', 0, SnippetExpander::eventMarker);
             r.type(QStringLiteral("g"));
         },
         true},
        {"the tap switched off by a timeout is switched on again, buffer kept",
         [](ExpanderRig& r) {
             r.type(QStringLiteral(";si"));
             r.input.disable(InputTapLocation::session);
             r.type(QStringLiteral("g"));
         },
         true},
        {"Control held for one key",
         [](ExpanderRig& r) {
             r.type(QStringLiteral(";s"));
             r.key(U'a', ModifierFlags::control);
             r.type(QStringLiteral("ig"));
         },
         false},
        {"Command held for one key",
         [](ExpanderRig& r) {
             r.type(QStringLiteral(";s"));
             r.key(U'v', ModifierFlags::command);
             r.type(QStringLiteral("ig"));
         },
         false},
        {"a modifier pressed or released",
         [](ExpanderRig& r) {
             r.type(QStringLiteral(";s"));
             r.send(Type::flagsChanged);
             r.type(QStringLiteral("ig"));
         },
         false},
        {"a left click",
         [](ExpanderRig& r) {
             r.type(QStringLiteral(";s"));
             r.send(Type::leftMouseDown);
             r.type(QStringLiteral("ig"));
         },
         false},
        {"a right click",
         [](ExpanderRig& r) {
             r.type(QStringLiteral(";s"));
             r.send(Type::rightMouseDown);
             r.type(QStringLiteral("ig"));
         },
         false},
        {"an arrow key, which types nothing",
         [](ExpanderRig& r) {
             r.type(QStringLiteral(";s"));
             r.key(0);
             r.type(QStringLiteral("ig"));
         },
         false},
        {"Return", [](ExpanderRig& r) { r.type(QStringLiteral(";s\rig")); }, false},
        {"BackSpace", [](ExpanderRig& r) { r.type(QStringLiteral(";s\big")); }, false},
        {"Delete", [](ExpanderRig& r) { r.type(QStringLiteral(";s\x7fig")); }, false},
        {"a character outside the basic plane",
         [](ExpanderRig& r) {
             r.type(QStringLiteral(";s"));
             r.key(U'\U0001F600');
             r.type(QStringLiteral("ig"));
         },
         false},
        {"another application came to the front",
         [](ExpanderRig& r) {
             r.type(QStringLiteral(";s"));
             r.frontmost.bringForward(QStringLiteral("org.gnome.TextEditor"));
             r.type(QStringLiteral("ig"));
         },
         false},
        {"a password field has the keyboard",
         [](ExpanderRig& r) {
             r.secureInput.setEnabled(true);
             r.type(QStringLiteral(";sig"));
         },
         false},
        {"secure input during the trigger empties what came before",
         [](ExpanderRig& r) {
             r.type(QStringLiteral(";s"));
             r.secureInput.setEnabled(true);
             r.type(QStringLiteral("i"));
             r.secureInput.setEnabled(false);
             r.type(QStringLiteral("g"));
         },
         false},
        {"stopped", [](ExpanderRig& r) {
             r.expander.stop();
             r.type(QStringLiteral(";sig"));
         },
         false},
    };
    for (const auto& testCase : cases) {
        ExpanderRig rig;
        ASSERT_EQ(rig.expander.start(), std::nullopt);
        testCase.steps(rig);
        EXPECT_EQ(rig.posted(backspaceKey), testCase.fires ? 4 : 0) << testCase.what;
    }
}

TEST(SnippetExpander, DeletesTheTriggerPastesMarkedAndGivesTheClipboardBack)
{
    ExpanderRig rig;
    rig.pasteboard.setText(QStringLiteral("what the person copied"));
    rig.pasteboard.setData(QStringLiteral("text/html"), "<i>what the person copied</i>");
    const Platform::PasteboardSnapshot before = rig.pasteboard.snapshot();
    ASSERT_EQ(rig.expander.start(), std::nullopt);

    rig.type(QStringLiteral(";sig"));
    const std::vector<SystemInputEvent> downs = rig.postedKeyDowns();
    ASSERT_EQ(downs.size(), 5u) << "four BackSpace presses, then the paste";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(downs[size_t(i)].keyCode, backspaceKey);
    EXPECT_EQ(downs[4].flags, ModifierFlags::control);
    for (const SystemInputEvent& event : rig.input.synthesised())
        EXPECT_EQ(event.sourceUserData, SnippetExpander::eventMarker);
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("Best regards"));
    EXPECT_EQ(rig.pasteboard.data(QStringLiteral("x-kde-passwordManagerHint")), "secret");
    EXPECT_TRUE(rig.pasteboard.types().contains(QStringLiteral("org.nspasteboard.TransientType")));
    EXPECT_EQ(rig.resyncs, 1) << "the history does not take the lent text for a copy";

    rig.targetFetches();
    EXPECT_EQ(rig.pasteboard.snapshot(), before);
    EXPECT_EQ(rig.resyncs, 2);
    EXPECT_EQ(rig.typings, 1);

    rig.type(QStringLiteral(";sig"));
    EXPECT_EQ(rig.posted(backspaceKey), 8) << "typing ;sig again fires again";
}

// In xterm the expansion is pasted with Shift+Insert from the PRIMARY
// selection, lent as the clipboard is; both are given back once taken.
TEST(SnippetExpander, PastesIntoXtermFromBothSelectionsAndGivesBothBack)
{
    ExpanderRig rig;
    rig.pasteboard.setText(QStringLiteral("what the person copied"));
    rig.primary.setText(QStringLiteral("what the person selected"));
    const Platform::PasteboardSnapshot copied = rig.pasteboard.snapshot();
    const Platform::PasteboardSnapshot selected = rig.primary.snapshot();
    rig.frontmost.bringForward(QStringLiteral("debian-xterm"), QStringLiteral("XTerm"), 4);
    ASSERT_EQ(rig.expander.start(), std::nullopt);
    rig.type(QStringLiteral(";sig"));
    const std::vector<SystemInputEvent> downs = rig.postedKeyDowns();
    ASSERT_EQ(downs.size(), 5u);
    EXPECT_EQ(downs[4].keyCode, 114) << "Insert";
    EXPECT_EQ(downs[4].flags, ModifierFlags::shift);
    EXPECT_EQ(rig.primary.text(), QStringLiteral("Best regards"));
    EXPECT_TRUE(rig.primary.types().contains(QStringLiteral("org.nspasteboard.TransientType")));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.typings, 1) << "xterm read PRIMARY: the paste is over";
    EXPECT_EQ(rig.pasteboard.snapshot(), copied);
    EXPECT_EQ(rig.primary.snapshot(), selected);
}

// Where the clipboard cannot be lent the trigger is left as typed, and only
// an expansion the window took is logged as expanded.
TEST(SnippetExpander, ErasesATriggerOnlyWhenItsExpansionCanBeOfferedAndLogsOnlyWhatWasTaken)
{
    auto& log = Platform::Fake::FakeBackends::installed().fakeLogSink();
    const auto logged = [&log](const QString& text) {
        return log.messages().filter(text).size();
    };
    {
        ExpanderRig rig;
        rig.pasteboard.setRefusesLending(true);
        rig.expander.matcher().update({liveSnippet(QStringLiteral(";sig"), QStringLiteral("Best {cursor}regards"))});
        ASSERT_EQ(rig.expander.start(), std::nullopt);
        log.clear();
        rig.type(QStringLiteral(";sig"));
        EXPECT_TRUE(rig.postedKeyDowns().empty()) << "neither BackSpace, nor a paste, nor a caret move";
        EXPECT_EQ(rig.typings, 1);
        EXPECT_EQ(logged("Expanded"), 0);
    }
    {
        ExpanderRig rig;
        rig.expander.setRestoreDeadline(1);
        ASSERT_EQ(rig.expander.start(), std::nullopt);
        log.clear();
        rig.type(QStringLiteral(";sig"));
        ASSERT_TRUE(eventually([&] { return rig.typings == 1; }));
        EXPECT_EQ(logged("Expanded"), 0) << "nobody took the text";
    }
    {
        ExpanderRig rig;
        ASSERT_EQ(rig.expander.start(), std::nullopt);
        log.clear();
        rig.type(QStringLiteral(";sig"));
        rig.postedKeyDowns();
        rig.targetFetches();
        ASSERT_EQ(rig.typings, 1);
        EXPECT_EQ(logged("Expanded a snippet of 12 characters"), 1);
    }
}

TEST(SnippetExpander, RestoresTheClipboardAfterTheDeadlineUnlessSomethingNewerWasCopied)
{
    {
        ExpanderRig rig;
        rig.pasteboard.setText(QStringLiteral("kept"));
        rig.expander.setRestoreDeadline(1);
        ASSERT_EQ(rig.expander.start(), std::nullopt);
        rig.type(QStringLiteral(";sig"));
        EXPECT_TRUE(eventually([&] { return rig.typings == 1; }));
        EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("kept")) << "nobody fetched: given back at the deadline";
    }
    {
        ExpanderRig rig;
        rig.pasteboard.setText(QStringLiteral("kept"));
        ASSERT_EQ(rig.expander.start(), std::nullopt);
        rig.type(QStringLiteral(";sig"));
        rig.postedKeyDowns();
        rig.targetFetches();
        EXPECT_EQ(rig.pasteboard.restores(), 1);
    }
    {
        ExpanderRig rig;
        rig.pasteboard.setText(QStringLiteral("kept"));
        rig.expander.setRestoreDeadline(1);
        ASSERT_EQ(rig.expander.start(), std::nullopt);
        rig.type(QStringLiteral(";sig"));
        rig.postedKeyDowns();
        rig.pasteboard.setText(QStringLiteral("copied meanwhile"));
        EXPECT_TRUE(eventually([&] { return rig.typings == 1; }));
        EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("copied meanwhile"));
        EXPECT_EQ(rig.pasteboard.restores(), 0);
    }
}

// The window in front is our own and the GUI thread is busy (handling the
// paste's own keys, or waiting for a processor): that time is not the
// window's to answer in, so the lent text stays until it has read it.
TEST(SnippetExpander, AStretchTheGuiThreadWasBusyDoesNotGiveTheClipboardBackEarly)
{
    ExpanderRig rig;
    rig.pasteboard.setText(QStringLiteral("kept"));
    rig.expander.setRestoreDeadline(300);
    ASSERT_EQ(rig.expander.start(), std::nullopt);
    rig.type(QStringLiteral(";sig"));
    rig.postedKeyDowns();
    QThread::msleep(700);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.pasteboard.restores(), 0) << "given back while the thread could not have pasted";
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("Best regards"));
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.pasteboard.restores(), 1) << "given back once read";
}

TEST(SnippetExpander, MovesTheCaretBackAfterTheFetchAndOnceModifiersAreUp)
{
    const QString tail600 = QString(600, QLatin1Char('x'));
    const struct {
        const char* what;
        QString expansion;
        int heldPolls;
        int lefts;
    } cases[] = {
        {"three characters after the cursor", QStringLiteral("Dear {cursor}Sir"), 0, 3},
        {"600 after the cursor: 500 only", QStringLiteral("{cursor}") + tail600, 0, 500},
        {"a modifier held for a few polls", QStringLiteral("a{cursor}bc"), 5, 2},
        {"a modifier held past the deadline: pressed anyway", QStringLiteral("a{cursor}bc"), 1000000, 2},
        {"no cursor mark", QStringLiteral("plain"), 0, 0},
    };
    for (const auto& testCase : cases) {
        ExpanderRig rig({liveSnippet(QStringLiteral(";x"), testCase.expansion)});
        rig.modifierPollsHeld = testCase.heldPolls;
        ASSERT_EQ(rig.expander.start(), std::nullopt);
        rig.type(QStringLiteral(";x"));
        EXPECT_EQ(rig.posted(leftArrowKey), 0) << testCase.what << ": nothing moves before the window took the text";
        rig.targetFetches();
        EXPECT_TRUE(eventually([&] { return rig.typings == 1; })) << testCase.what;
        EXPECT_EQ(rig.posted(leftArrowKey), testCase.lefts) << testCase.what;
        if (testCase.heldPolls > 0 && testCase.heldPolls < 1000) {
            EXPECT_LT(rig.modifierPollsHeld, 0) << testCase.what << ": waited until the modifiers were up";
        }
    }
}

TEST(SnippetExpander, StartsOnceReportsWhyItCannotAndStopsCleanly)
{
    ExpanderRig rig;
    rig.permissions.accessibilityTrusted = false;
    EXPECT_EQ(rig.expander.start(), SnippetExpander::StartFailure::accessibilityDenied);
    EXPECT_EQ(rig.input.tapsMade(), 0);

    rig.permissions.accessibilityTrusted = true;
    rig.input.setRefusing(true);
    EXPECT_EQ(rig.expander.start(), SnippetExpander::StartFailure::tapCreationFailed);
    EXPECT_FALSE(rig.expander.isRunning());

    rig.input.setRefusing(false);
    EXPECT_EQ(rig.expander.start(), std::nullopt);
    EXPECT_EQ(rig.expander.start(), std::nullopt);
    EXPECT_EQ(rig.input.tapsMade(), 1) << "started twice, one tap";
    ASSERT_EQ(rig.input.taps().size(), 1u);
    EXPECT_TRUE(rig.input.taps()[0].listenOnly);

    rig.type(QStringLiteral(";si"));
    rig.expander.stop();
    EXPECT_TRUE(rig.input.taps().empty());
    EXPECT_TRUE(rig.expander.matcher().buffer().isEmpty());
    rig.expander.stop();
    EXPECT_FALSE(rig.expander.isRunning());
}

TEST(SnippetExpander, InsertFillsTemplatesAndInsertLiteralTypesBracesAsTheyStand)
{
    ExpanderRig rig;
    rig.pasteboard.setText(QStringLiteral("on the clipboard"));
    rig.expander.insert(QStringLiteral("[{clipboard}]"));
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("[on the clipboard]"));
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("on the clipboard")) << "given back once fetched";

    rig.expander.insertLiteral(QStringLiteral("[{clipboard}]"));
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("[{clipboard}]"));
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.typings, 2);
}
