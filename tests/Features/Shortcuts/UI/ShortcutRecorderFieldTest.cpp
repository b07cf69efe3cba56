#include "Core/Shortcuts/HotKeyCenter.h"
#include "Features/Shortcuts/UI/ShortcutRecorderField.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"

#include <QAccessible>
#include <QAction>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using Core::GlobalShortcut;
using Features::Shortcuts::ShortcutRecorderField;

namespace {

const GlobalShortcut superK{40, GlobalShortcut::cmdKey, QStringLiteral("k")};

// A field in a window on the offscreen screen, with the hot-key centre on the
// fake desktop, announcements written down and the notice timers held.
class ShortcutRecorderFieldTest : public testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 100);
        auto* layout = new QVBoxLayout(&window);
        field = addField();
        layout->addWidget(field);
        closeAction = new QAction(&window);
        closeAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
        window.addAction(closeAction);
        QObject::connect(closeAction, &QAction::triggered, [this] { ++windowShortcutRuns; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 1000));
        field->onChange = [this](const ShortcutRecorderField::Shortcut& s) { changes.append(s); };
    }

    ShortcutRecorderField* addField(QWidget* in = nullptr)
    {
        auto* made = new ShortcutRecorderField(
            {.suspendHotKeys = [this] { center.suspendAll(); },
             .resumeHotKeys = [this] { center.resumeAll(); },
             .announce = [this](const QString& text) { announced.append(text); },
             .later = [this](int ms, std::function<void()> work) { timers.append({ms, std::move(work)}); }},
            in ? in : &window);
        if (!in && window.layout())
            window.layout()->addWidget(made);
        made->show();
        return made;
    }

    void click(const QPoint& at) { QTest::mouseClick(field, Qt::LeftButton, {}, at); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(field, key, modifiers); }
    void startRecording()
    {
        field->startRecording();
        announced.clear();
    }

    Platform::Fake::FakeHotKeyBackend desktop;
    Core::HotKeyCenter center{desktop};
    QWidget window;
    ShortcutRecorderField* field = nullptr;
    QAction* closeAction = nullptr;
    int windowShortcutRuns = 0;
    QStringList announced;
    QList<ShortcutRecorderField::Shortcut> changes;
    QList<std::pair<int, std::function<void()>>> timers;
};

} // namespace

TEST_F(ShortcutRecorderFieldTest, RecordsOnlyCombinationsWithCommandOptionOrControl)
{
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool staysRecording;
        std::optional<GlobalShortcut> recorded;
    };
    const QList<Case> cases{
        {"Shift-A", Qt::Key_A, Qt::ShiftModifier, true, std::nullopt},
        {"A", Qt::Key_A, {}, true, std::nullopt},
        {"Return", Qt::Key_Return, {}, true, std::nullopt},
        {"Space", Qt::Key_Space, {}, true, std::nullopt},
        {"Tab", Qt::Key_Tab, {}, true, std::nullopt},
        {"Shift-Option-A", Qt::Key_A, Qt::ShiftModifier | Qt::AltModifier, false,
         GlobalShortcut{0, GlobalShortcut::shiftKey | GlobalShortcut::optionKey, QStringLiteral("a")}},
        {"Super-K", Qt::Key_K, Qt::MetaModifier, false, superK},
        // The window's own Ctrl+W is recorded, not performed.
        {"Control-W", Qt::Key_W, Qt::ControlModifier, false,
         GlobalShortcut{13, GlobalShortcut::controlKey, QStringLiteral("w")}},
    };
    for (const Case& c : cases) {
        field->setShortcut(std::nullopt);
        changes.clear();
        startRecording();
        key(c.key, c.modifiers);
        EXPECT_EQ(field->isRecording(), c.staysRecording) << c.name;
        EXPECT_TRUE(field->hasFocus()) << c.name;
        EXPECT_EQ(field->shortcut(), c.recorded) << c.name;
        if (c.recorded) {
            EXPECT_EQ(changes, QList<ShortcutRecorderField::Shortcut>{c.recorded}) << c.name;
            EXPECT_EQ(announced, QStringList{QStringLiteral("Keyboard shortcut set to ") + c.recorded->displayString()});
        } else {
            EXPECT_TRUE(changes.isEmpty()) << c.name;
            field->clear();
        }
    }
    EXPECT_EQ(windowShortcutRuns, 0);
    QTest::keyClick(field, Qt::Key_W, Qt::ControlModifier); // not recording: the window's shortcut works
    EXPECT_EQ(windowShortcutRuns, 1);
}

TEST_F(ShortcutRecorderFieldTest, EscapeDeleteAndTheSameKeysEndRecordingAsTheyShould)
{
    field->setShortcut(superK);
    startRecording();
    key(Qt::Key_K, Qt::MetaModifier); // the current combination again
    EXPECT_FALSE(field->isRecording());
    EXPECT_TRUE(announced.isEmpty());
    EXPECT_TRUE(changes.isEmpty());

    startRecording();
    key(Qt::Key_Escape);
    EXPECT_FALSE(field->isRecording());
    EXPECT_EQ(field->shortcut(), superK);
    EXPECT_EQ(announced, QStringList{QStringLiteral("Cancelled")});

    startRecording();
    key(Qt::Key_Backspace);
    EXPECT_FALSE(field->shortcut());
    EXPECT_EQ(changes, QList<ShortcutRecorderField::Shortcut>{std::nullopt});
    EXPECT_EQ(announced, QStringList{QStringLiteral("Keyboard shortcut cleared")});

    // On an empty field Delete only stops.
    startRecording();
    key(Qt::Key_Delete);
    EXPECT_FALSE(field->isRecording());
    EXPECT_TRUE(announced.isEmpty());

    // Not recording: Return, Space and keypad Enter start; Escape goes on to the window.
    for (const auto& [k, modifiers] : QList<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_Return, {}}, {Qt::Key_Space, {}}, {Qt::Key_Enter, Qt::KeypadModifier}}) {
        key(k, modifiers);
        EXPECT_TRUE(field->isRecording()) << k;
        key(Qt::Key_Escape);
    }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(field, &escape);
    EXPECT_FALSE(escape.isAccepted());
}

TEST_F(ShortcutRecorderFieldTest, AClickOnTheRightEndClearsASetFieldAndStartsAnEmptyOne)
{
    field->resize(120, 22);
    const QPoint clearButton(120 - 12, 11);
    field->setShortcut(superK);
    click(clearButton);
    EXPECT_FALSE(field->shortcut());
    EXPECT_FALSE(field->isRecording());
    EXPECT_EQ(field->displayText(), QStringLiteral("Click to set"));

    click(clearButton);
    EXPECT_TRUE(field->isRecording());
    EXPECT_EQ(field->displayText(), QStringLiteral("Press keys"));
    field->clear();

    field->setShortcut(superK);
    click(QPoint(10, 11));
    EXPECT_TRUE(field->isRecording());
    EXPECT_EQ(field->shortcut(), superK);
}

TEST_F(ShortcutRecorderFieldTest, ARefusalShowsANoticeThatOnlyItsOwnTimerClears)
{
    field->refusal = [](const GlobalShortcut&, const ShortcutRecorderField::Shortcut&) {
        return std::optional(QStringLiteral("Hub"));
    };
    startRecording();
    key(Qt::Key_K, Qt::MetaModifier);
    EXPECT_FALSE(field->isRecording());
    EXPECT_FALSE(field->shortcut());
    EXPECT_EQ(field->displayText(), QStringLiteral("Used by Hub"));
    EXPECT_EQ(announced, QStringList{QStringLiteral("Super+K is already used by Hub. Nothing changed.")});

    startRecording(); // starting again clears the notice at once
    EXPECT_FALSE(field->notice());
    key(Qt::Key_J, Qt::MetaModifier);
    ASSERT_EQ(timers.size(), 2);
    EXPECT_EQ(timers[0].first, 3000);
    timers[0].second(); // the first notice's timer: the second notice stays
    EXPECT_EQ(field->notice(), QStringLiteral("Used by Hub"));
    timers[1].second();
    EXPECT_FALSE(field->notice());
}

// While any field records, no hot key of the application is grabbed, so a
// combination the application uses reaches the field as a key press.
TEST_F(ShortcutRecorderFieldTest, RecordingReleasesEveryGrabUntilTheLastFieldStops)
{
    int hotKeyRuns = 0;
    center.registerShortcut(superK, [&] { ++hotKeyRuns; });
    center.registerShortcut({38, GlobalShortcut::cmdKey, QStringLiteral("j")}, [] {});
    ASSERT_EQ(desktop.grabbedIds().size(), 2);

    ShortcutRecorderField* neighbour = addField();
    field->startRecording();
    EXPECT_TRUE(desktop.grabbedIds().isEmpty());
    neighbour->startRecording(); // takes the focus, so the first stops
    EXPECT_FALSE(field->isRecording());
    EXPECT_TRUE(desktop.grabbedIds().isEmpty());
    neighbour->clear();
    EXPECT_EQ(desktop.grabbedIds().size(), 2);

    // Fields of two windows recording at once.
    QWidget otherWindow;
    otherWindow.resize(200, 60);
    ShortcutRecorderField* second = addField(&otherWindow);
    second->resize(120, 22);
    otherWindow.show();
    field->startRecording();
    second->startRecording();
    ASSERT_TRUE(field->isRecording());
    ASSERT_TRUE(second->isRecording());
    otherWindow.hide(); // the second window closes while the first still records
    EXPECT_FALSE(second->isRecording());
    EXPECT_TRUE(desktop.grabbedIds().isEmpty());
    EXPECT_FALSE(desktop.isGrabbed(superK.keyCode, superK.carbonModifiers));

    window.hide(); // a closing window stops its fields
    EXPECT_FALSE(field->isRecording());
    EXPECT_EQ(desktop.grabbedIds().size(), 2);
    EXPECT_EQ(hotKeyRuns, 0);
}

TEST_F(ShortcutRecorderFieldTest, AssistiveTechnologiesReadTheKeysAndTheProblemAndCanClear)
{
    field->setLabel(QStringLiteral("Show the Hub"));
    field->setShortcut(superK);
    field->setProblem(QStringLiteral("Another app uses this combination"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(field);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Show the Hub"));
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("Super+K, Another app uses this combination"));
    EXPECT_EQ(accessible->text(QAccessible::Help), QStringLiteral("Press keys, Delete to clear, Esc to cancel"));
    EXPECT_EQ(field->toolTip(), QStringLiteral("Another app uses this combination. Press keys, Delete to clear, Esc to cancel"));

    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_TRUE(actions);
    EXPECT_EQ(actions->actionNames(), (QStringList{QAccessibleActionInterface::pressAction(), QStringLiteral("Clear shortcut")}));
    actions->doAction(QStringLiteral("Clear shortcut"));
    EXPECT_FALSE(field->shortcut());
    EXPECT_EQ(announced, QStringList{QStringLiteral("Show the Hub cleared")});
    EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(field->isRecording());
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("Recording"));
}

// A field as a layout places it shows its keys whole, however many they are,
// also beside the warning sign; short keys keep the field at 120 by 22.
TEST_F(ShortcutRecorderFieldTest, TheFieldIsAsWideAsItsKeysNeed)
{
    QCoreApplication::processEvents();
    EXPECT_EQ(field->size(), QSize(120, 22));
    field->setShortcut(superK);
    QCoreApplication::processEvents();
    EXPECT_EQ(field->size(), QSize(120, 22));
    EXPECT_TRUE(field->showsWholeText());

    const GlobalShortcut paletteKeys{49, GlobalShortcut::cmdKey | GlobalShortcut::shiftKey, QStringLiteral(" ")};
    const GlobalShortcut everyModifier{
        40, GlobalShortcut::cmdKey | GlobalShortcut::shiftKey | GlobalShortcut::optionKey | GlobalShortcut::controlKey,
        QStringLiteral("k")};
    for (const GlobalShortcut& keys : {paletteKeys, everyModifier}) {
        for (const std::optional<QString>& problem : {std::optional<QString>(), std::optional(QStringLiteral("Taken"))}) {
            field->setShortcut(keys);
            field->setProblem(problem);
            QCoreApplication::processEvents();
            EXPECT_TRUE(field->showsWholeText()) << keys.displayString().toStdString() << " at " << field->width();
            EXPECT_EQ(field->height(), 22);
        }
    }
    EXPECT_GT(field->width(), 120);
}
