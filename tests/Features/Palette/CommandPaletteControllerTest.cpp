#include "Features/Palette/CommandPaletteController.h"

#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Features/Palette/Engine/PalettePanel.h"
#include "Features/Palette/PaletteDesk.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

using Shell::Action;
using Shell::ActionAlternate;
using Shell::ActionArgumentPrompt;
using Features::Palette::CommandPaletteController;
using Features::Palette::PaletteKey;
using Shell::PaletteOpening;
using Shell::PaletteSource;
using Shell::SelectionOutcome;
using Shell::SelectionTarget;

namespace {

class FakePalettePanel : public Features::Palette::PalettePanel {
public:
    bool showing = false;
    int presentations = 0;
    bool isShowing() const override { return showing; }
    void present() override
    {
        showing = true;
        ++presentations;
    }
    void orderOut() override { showing = false; }
    bool caretIsAtEnd() const override { return true; }
};

class RowsSource : public PaletteSource {
public:
    Rows catalogue;
    Rows selection;
    std::optional<QString> selectionApp;
    Rows rows(const PaletteOpening&) override { return catalogue; }
    Rows selectionRows(const SelectionOutcome&, const std::optional<QString>& appName) override
    {
        selectionApp = appName;
        return selection;
    }
};

const Core::GlobalShortcut selectionKeys{1, Core::GlobalShortcut::cmdKey | Core::GlobalShortcut::shiftKey,
                                         QStringLiteral("s")};

class PaletteController : public testing::Test, protected PaletteDesk {
protected:
    RowsSource source;
    Features::Palette::ActionCatalogue catalogue;
    FakePalettePanel* panel = nullptr;
    QList<std::pair<int, std::function<void()>>> delayed;
    std::optional<Core::GlobalShortcut> storedSelectionKeys = selectionKeys;
    std::function<SelectionOutcome(bool)> readSelection = [](bool) { return SelectionOutcome{}; };
    std::optional<qint64> readFor;
    std::unique_ptr<CommandPaletteController> controller;

    void SetUp() override
    {
        catalogue.add(source);
        controller = std::make_unique<CommandPaletteController>(CommandPaletteController::Collaborators{
            .history = history,
            .catalogue = catalogue,
            .frontApp = front,
            .registry = registry,
            .paletteShortcut = paletteShortcut,
            .selectionShortcut = [this] { return storedSelectionKeys; },
            .readSelection = [this](std::optional<qint64> processId, bool inFront) {
                readFor = processId;
                return readSelection(inFront);
            },
            .makePanel =
                [this](CommandPaletteController&) {
                    auto made = std::make_unique<FakePalettePanel>();
                    panel = made.get();
                    return made;
                },
            .home = QStringLiteral("/home/me"),
            .ownIdentifier = QStringLiteral("tessary"),
            .later = [this](int ms, std::function<void()> work) { delayed.append({ms, std::move(work)}); },
        });
        front.bringForward(QStringLiteral("org.editor"), QStringLiteral("Editor"), 77);
        front.frontProcessId = 4242;
    }

    CommandPaletteController::PreviousApp editor() { return {77, QStringLiteral("org.editor"), QStringLiteral("Editor")}; }
    bool press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return controller->handleKey(PaletteKey{key, modifiers});
    }
};

} // namespace

TEST_F(PaletteController, ThePaletteKeyOpensAFreshPaletteAndClosesIt)
{
    source.catalogue = {Action({.id = "a.one", .title = "One", .symbol = "s", .group = "G"})};
    controller->registerShortcut();
    ASSERT_TRUE(controller->isShortcutRegistered());
    const uint32_t id = hotKeys.grabbedIds().first();

    hotKeys.press(id);
    ASSERT_TRUE(eventually([&] { return controller->isShowing(); }));
    EXPECT_EQ(controller->previousApp()->window, 77u);
    controller->model().setQuery(QStringLiteral("on"));
    hotKeys.press(id);
    ASSERT_TRUE(eventually([&] { return !controller->isShowing(); }));
    EXPECT_EQ(controller->model().query(), QStringLiteral("on")) << "a closed palette keeps its rows";

    hotKeys.press(id);
    ASSERT_TRUE(eventually([&] { return controller->isShowing(); }));
    EXPECT_TRUE(controller->model().query().isEmpty());
    EXPECT_EQ(panel->presentations, 2) << "one window, made once";
}

TEST_F(PaletteController, RunsEachKindOfRowAsItAsks)
{
    QStringList ran;
    const auto runs = [&ran](const char* name) { return [&ran, name] { ran.append(QString::fromUtf8(name)); }; };
    const Action needsFront({.id = "t.front", .title = "Paste", .symbol = "s", .group = "G", .run = runs("front"),
                             .needsFrontmostApp = true});
    const Action fills({.id = "t.fills", .title = "Fill", .symbol = "s", .group = "G", .run = runs("fills"),
                        .fillsQuery = QStringLiteral("volume ")});
    const Action asks({.id = "t.asks", .title = "Ask", .symbol = "s", .group = "G", .run = runs("asks"),
                       .argumentPrompt = ActionArgumentPrompt{.placeholder = "Name", .isRequired = true}});
    const Action staysOpen({.id = "t.script", .title = "Script", .symbol = "s", .group = "G", .run = runs("script"),
                            .keepsPaletteOpen = true});
    const Action withAlternate({.id = "t.alt", .title = "Alt", .symbol = "s", .group = "G", .run = runs("row"),
                                .alternate = ActionAlternate{"Other", "s", runs("alternate")}});
    const Action blocked({.id = "t.blocked", .title = "Blocked", .symbol = "s", .group = "G", .run = runs("blocked"),
                          .requirement = QStringLiteral("Needs Accessibility")});

    controller->show();
    controller->run(fills);
    controller->run(asks);
    controller->run(blocked);
    EXPECT_TRUE(controller->isShowing());
    EXPECT_EQ(controller->model().query(), QStringLiteral("volume "));
    EXPECT_TRUE(controller->model().isEnteringArguments());
    EXPECT_TRUE(ran.isEmpty());

    controller->model().cancelArguments();
    controller->run(staysOpen);
    EXPECT_TRUE(controller->isShowing());
    EXPECT_TRUE(controller->model().showingOutput());

    controller->run(needsFront);
    EXPECT_FALSE(controller->isShowing());
    EXPECT_EQ(front.activations, QList<quint64>{77});
    ASSERT_EQ(delayed.size(), 1);
    EXPECT_EQ(delayed.first().first, CommandPaletteController::frontAppDelayMs);
    EXPECT_EQ(ran, QStringList{"script"}) << "the row waits for its app to come back";
    delayed.first().second();

    controller->show();
    controller->model().reload({withAlternate});
    EXPECT_TRUE(press(Qt::Key_Return, Qt::ControlModifier));
    EXPECT_EQ(ran, (QStringList{"script", "front", "alternate"}));
    EXPECT_EQ(front.activations.size(), 1) << "an alternate brings no app back";

    const auto recorded = history.load().lastRun;
    EXPECT_TRUE(recorded.contains("t.script")) << "remembered even though the palette stayed open";
    EXPECT_TRUE(recorded.contains("t.front"));
    EXPECT_FALSE(recorded.contains("t.fills"));
    EXPECT_FALSE(recorded.contains("t.asks"));
}

TEST_F(PaletteController, ARowForTheFrontAppRunsAtOnceWithoutOne)
{
    bool ran = false;
    front.bringForward(QStringLiteral("tessary"), QStringLiteral("Tessary"), 5);
    controller->show();
    EXPECT_FALSE(controller->previousApp().has_value());
    controller->run(Action({.id = "t.front", .title = "Paste", .symbol = "s", .group = "G", .run = [&ran] { ran = true; },
                            .needsFrontmostApp = true}));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(delayed.isEmpty());
    EXPECT_TRUE(front.activations.isEmpty());
}

TEST_F(PaletteController, EscapeStepsBackThenCloses)
{
    source.catalogue = {Action({.id = "a.ask", .title = "Ask", .symbol = "s", .group = "G",
                                .argumentPrompt = ActionArgumentPrompt{"Name"}})};
    controller->show();
    EXPECT_TRUE(press(Qt::Key_Tab));
    EXPECT_TRUE(controller->model().isEnteringArguments());
    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_FALSE(controller->model().isEnteringArguments());
    EXPECT_TRUE(controller->isShowing());
    EXPECT_TRUE(press(Qt::Key_Escape));
    EXPECT_FALSE(controller->isShowing());
    EXPECT_FALSE(press(Qt::Key_Escape)) << "a hidden palette takes no keys";

    controller->show();
    controller->panelLostFocus();
    EXPECT_FALSE(controller->isShowing()) << "clicking another app closes it";
}

TEST_F(PaletteController, OnlyTheNewestSelectionReadOpensThePalette)
{
    source.selection = {Action({.id = "sel.copy", .title = "Copy", .symbol = "s", .group = "Text"})};
    readSelection = [](bool) {
        return SelectionOutcome::found(SelectionTarget::ofText(QStringLiteral("hello there")));
    };
    controller->showSelectionActions();
    controller->showSelectionActions(); // before the first read came back
    ASSERT_TRUE(eventually([&] { return controller->isShowing(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->presentations, 1) << "the first read was overtaken";
    EXPECT_EQ(source.selectionApp, QStringLiteral("Editor"));
    EXPECT_EQ(readFor, 4242) << "the app in front is the one asked";
    ASSERT_TRUE(controller->model().selectionTarget());
    EXPECT_EQ(controller->model().selectionTarget()->detail, QStringLiteral("Selected in Editor, 11 characters"));
    EXPECT_FALSE(controller->model().commandProvider);
    EXPECT_EQ(controller->model().results().size(), 1);

    controller->showSelectionActions();
    EXPECT_FALSE(controller->isShowing()) << "the key closes a showing palette without reading";
}

TEST_F(PaletteController, WithItselfInFrontTheSelectionIsNotRead)
{
    bool read = false;
    readSelection = [&read](bool) {
        read = true;
        return SelectionOutcome{};
    };
    front.bringForward(QStringLiteral("tessary"));
    controller->showSelectionActions();
    EXPECT_TRUE(controller->isShowing());
    EXPECT_FALSE(read);
    EXPECT_FALSE(controller->previousApp().has_value());
}

TEST_F(PaletteController, TheSelectionShortcutRegistersOnlyWhenSetAndFree)
{
    storedSelectionKeys.reset();
    controller->registerSelectionShortcut();
    EXPECT_FALSE(controller->isSelectionShortcutRegistered());

    storedSelectionKeys = selectionKeys;
    hotKeys.holdElsewhere(selectionKeys.keyCode, selectionKeys.carbonModifiers);
    controller->registerSelectionShortcut();
    EXPECT_FALSE(controller->isSelectionShortcutRegistered());

    hotKeys.stopHoldingElsewhere(selectionKeys.keyCode, selectionKeys.carbonModifiers);
    controller->registerSelectionShortcut();
    EXPECT_TRUE(controller->isSelectionShortcutRegistered());
    EXPECT_EQ(registry.record(CommandPaletteController::selectionShortcutOwner)->shortcut, selectionKeys);
}

// Another feature opening the palette on a query: typed only when the window
// did show.
TEST_F(PaletteController, AQueryIsTypedOnlyIntoAShowingPalette)
{
    controller->typeQuery(QStringLiteral("captures "));
    EXPECT_TRUE(controller->model().query().isEmpty()) << "no window yet";
    controller->show();
    ASSERT_TRUE(controller->isShowing());
    panel->showing = false;
    controller->typeQuery(QStringLiteral("captures "));
    EXPECT_TRUE(controller->model().query().isEmpty()) << "the window did not show";
    panel->showing = true;
    controller->typeQuery(QStringLiteral("captures "));
    EXPECT_EQ(controller->model().query(), QStringLiteral("captures "));
}
