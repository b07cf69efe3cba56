#include "Features/Snippets/Snippet.h"
#include "Features/Snippets/SnippetExpander.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Desktop/Fake/FakeFrontmostApplication.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Input/Fake/FakeSecureInput.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Shell/Services/TextPasting.h"
#include "Support/Eventually.h"
#include "Support/TypingStandIn.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QSemaphore>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>

using Features::Snippets::Snippet;
using Features::Snippets::SnippetExpander;
using Platform::InputTapLocation;
using Platform::SystemInputEvent;
using Typing = Platform::Fake::FakeInputTapMaker::Typing;
namespace Type = Platform::SystemEventType;

namespace {

constexpr int64_t leftArrowKey = 123;
constexpr int64_t marker = Shell::TextPasting::typedKeysMarker;

Snippet liveSnippet(const QString& trigger, const QString& expansion)
{
    return Snippet{QUuid::createUuid(), trigger, expansion, true};
}

// An expander over the fake input stream and clipboard, with ;sig live.
struct ExpanderRig {
    Platform::Fake::FakeInputTapMaker input;
    Platform::Fake::FakePasteboard pasteboard;
    Platform::Fake::FakeSecureInput secureInput;
    Platform::Fake::FakePermissionProbe permissions;
    Platform::Fake::FakeFrontmostApplication frontmost;
    TypingStandIn typing{input};
    int modifierPollsHeld = 0;
    int typed = 0;
    SnippetExpander expander{input, pasteboard, secureInput, permissions, frontmost,
                             [this] { return modifierPollsHeld-- > 0; }};

    explicit ExpanderRig(QList<Snippet> snippets = {liveSnippet(QStringLiteral(";sig"), QStringLiteral("Best regards"))})
    {
        permissions.accessibilityTrusted = true;
        expander.matcher().update(snippets);
        expander.setTyping([this] { return &typing; });
        expander.setModifierPolling(1, 50);
        QObject::connect(&expander, &SnippetExpander::typed, [this] { ++typed; });
    }

    void key(char32_t character, uint64_t flags = 0, int64_t userData = 0)
    {
        SystemInputEvent event;
        event.type = Type::keyDown;
        event.character = character;
        event.flags = flags;
        event.sourceUserData = userData;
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
    // The texts typed, after the next turns of the loop.
    QList<Typing> typings()
    {
        QCoreApplication::processEvents();
        return input.typings();
    }
    int lefts()
    {
        QCoreApplication::processEvents();
        int presses = 0;
        for (const SystemInputEvent& event : input.synthesised())
            if (event.type == Type::keyDown && event.keyCode == leftArrowKey && event.sourceUserData == marker)
                ++presses;
        return presses;
    }
};

int loggedCount(const QString& text)
{
    return int(Platform::Fake::FakeBackends::installed().fakeLogSink().messages().filter(text).size());
}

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
        const QList<Typing> expected = testCase.fires ? QList<Typing>{{QStringLiteral("Best regards"), 4, marker}} : QList<Typing>();
        EXPECT_EQ(rig.typings(), expected) << testCase.what;
    }
}

// Nothing but keys: the clipboard is neither read nor written, nor is
// anything lent, and the expansion is logged once its keys went out.
TEST(SnippetExpander, TypesTheExpansionAsKeysAndLeavesTheClipboardAlone)
{
    ExpanderRig rig;
    rig.pasteboard.setText(QStringLiteral("what the person copied"));
    const qint64 count = rig.pasteboard.changeCount();
    int reads = 0;
    rig.pasteboard.setBeforeRead([&reads] { ++reads; });
    ASSERT_EQ(rig.expander.start(), std::nullopt);
    Platform::Fake::FakeBackends::installed().fakeLogSink().clear();

    rig.type(QStringLiteral(";sig"));
    EXPECT_EQ(rig.typings(), (QList<Typing>{{QStringLiteral("Best regards"), 4, marker}}));
    EXPECT_EQ(rig.typed, 1);
    EXPECT_EQ(loggedCount(QStringLiteral("Expanded a snippet of 12 characters")), 1);
    EXPECT_EQ(rig.pasteboard.changeCount(), count);
    EXPECT_EQ(reads, 0);

    rig.type(QStringLiteral(";sig"));
    EXPECT_EQ(rig.typings().size(), 2) << "typing ;sig again fires again";
}

// A text that cannot be typed (no X11, no spare key) is a refusal, logged as
// one: no caret moves, nothing logged as expanded.
TEST(SnippetExpander, ARefusedTypingIsLoggedAsARefusal)
{
    ExpanderRig rig({liveSnippet(QStringLiteral(";sig"), QStringLiteral("Best {cursor}regards"))});
    rig.input.setTypingOutcome(Platform::TypingOutcome::keymapUnchangeable);
    ASSERT_EQ(rig.expander.start(), std::nullopt);
    Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
    rig.type(QStringLiteral(";sig"));
    EXPECT_TRUE(rig.typings().isEmpty());
    EXPECT_EQ(rig.lefts(), 0);
    EXPECT_EQ(rig.typed, 1);
    EXPECT_EQ(loggedCount(QStringLiteral("Expanded")), 0);
    EXPECT_EQ(loggedCount(QStringLiteral("A snippet was not expanded")), 1);
}

// {clipboard} is read off the GUI thread, the trigger erased before the read
// so that keys typed meanwhile stay; an owner that never answers fills
// nothing by the deadline, and says so.
TEST(SnippetExpander, ReadsTheClipboardOffTheGuiThreadWithADeadline)
{
    {
        ExpanderRig rig({liveSnippet(QStringLiteral(";c"), QStringLiteral("[{clipboard}]"))});
        rig.pasteboard.setText(QStringLiteral("on the clipboard"));
        QThread* readOn = nullptr;
        rig.pasteboard.setBeforeRead([&readOn] { readOn = QThread::currentThread(); });
        ASSERT_EQ(rig.expander.start(), std::nullopt);
        rig.type(QStringLiteral(";c"));
        ASSERT_TRUE(eventually([&] { return rig.typed == 1; }));
        EXPECT_EQ(rig.typings(), (QList<Typing>{{QString(), 2, marker}, {QStringLiteral("[on the clipboard]"), 0, marker}}));
        EXPECT_NE(readOn, QCoreApplication::instance()->thread());
    }
    {
        ExpanderRig rig({liveSnippet(QStringLiteral(";c"), QStringLiteral("[{clipboard}]"))});
        rig.pasteboard.setText(QStringLiteral("never handed over"));
        auto answer = std::make_shared<QSemaphore>();
        rig.pasteboard.setBeforeRead([answer] { answer->acquire(); });
        rig.expander.setClipboardDeadline(50);
        ASSERT_EQ(rig.expander.start(), std::nullopt);
        Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
        rig.type(QStringLiteral(";c"));
        ASSERT_TRUE(eventually([&] { return rig.typed == 1; }));
        EXPECT_EQ(rig.typings(), (QList<Typing>{{QString(), 2, marker}, {QStringLiteral("[]"), 0, marker}}));
        EXPECT_EQ(loggedCount(QStringLiteral("The clipboard did not answer within 50 ms")), 1);
        answer->release();
    }
}

TEST(SnippetExpander, MovesTheCaretBackOnceModifiersAreUp)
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
        EXPECT_TRUE(eventually([&] { return rig.typed == 1; })) << testCase.what;
        EXPECT_EQ(rig.lefts(), testCase.lefts) << testCase.what;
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
    rig.expander.insert(QStringLiteral("{isodate}"));
    rig.expander.insertLiteral(QStringLiteral("[{clipboard}]"));
    EXPECT_EQ(rig.typings(), (QList<Typing>{{QDate::currentDate().toString(Qt::ISODate), 0, marker},
                                            {QStringLiteral("[{clipboard}]"), 0, marker}}));
    EXPECT_EQ(rig.typed, 2);
}
