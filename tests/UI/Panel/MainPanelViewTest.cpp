#include "UI/Panel/MainPanelView.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/Records/PanelSectionPreference.h"
#include "Core/Settings/SettingsKeys.h"
#include "Platform/Audio/Fake/FakeAudioOutputDevices.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Shell/Panel/HomeDisplaySlider/PanelDisplayModel.h"
#include "Shell/Panel/HomeSoundSlider/PanelSoundModel.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Shell/Panel/PanelSectionAvailability.h"
#include "Shell/Panel/PanelTileDrag.h"
#include "Support/AllPanelSections.h"
#include "Support/Eventually.h"
#include "Support/QtPrinters.h"
#include "Support/ShownPicture.h"
#include "UI/Kit/PageEmptyState.h"
#include "UI/Panel/Sliders/ControlCentreSlider.h"
#include "UI/Panel/MainPanel.h"
#include "UI/Panel/MainPanelController.h"
#include "UI/Panel/Buttons/ModuleTile.h"
#include "UI/Panel/PanelHomeView.h"
#include "UI/Panel/Buttons/PanelMenuRow.h"
#include "UI/Panel/Sliders/SliderModule.h"
#include "UI/Kit/KeyablePanel.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Core::PanelSection;
using TimePoint = std::chrono::steady_clock::time_point;
using std::chrono::milliseconds;

QStringList panelMenuTitles(QMenu* menu)
{
    QStringList titles;
    for (const QAction* action : menu->actions())
        titles.append(action->isSeparator() ? QStringLiteral("—") : action->text());
    delete menu;
    return titles;
}

class MainPanelViewTest : public ::testing::Test {
protected:
    MainPanelViewTest()
    {
        outputs.defaultDevice = 3;
        outputs.devices = {{3, QStringLiteral("Speakers"), QStringLiteral("speakers")}};
        outputs.settable = {3};
        outputs.volumes.insert(3, 0.4f);
    }

    // Exactly these sections on, in this order.
    void choose(const QList<PanelSection>& shown)
    {
        QList<Core::PanelSectionPreference> choice;
        for (PanelSection section : shown)
            choice.append({section, true});
        for (PanelSection section : Core::allCases<PanelSection>()) {
            if (!shown.contains(section))
                choice.append({section, false});
        }
        defaults.setPanelSections(choice);
        model.reload();
    }

    UI::MainPanelView& view()
    {
        if (!m_view) {
            UI::PanelHomeView::Hooks hooks;
            hooks.open = [this](PanelSection section) {
                model.setSection(section);
                model.setDetail(section);
            };
            hooks.reorder = [this](const QList<PanelSection>& order) { reordered.append(order); };
            hooks.hideSlider = [this](Shell::PanelSlider slider) { hiddenSliders.append(slider); };
            hooks.now = [this] { return now; };
            UI::MainPanelView::Actions actions;
            actions.openMainWindow = [this](std::optional<Shell::MainDestination> page) { opened.append(page); };
            actions.showSettings = [this] { ++settingsShown; };
            actions.customisePanel = [this] { ++customised; };
            m_view = std::make_unique<UI::MainPanelView>(model, contributions, defaults, displayModel, sound, outputs,
                                                          hooks, actions);
        }
        return *m_view;
    }
    UI::PanelHomeView& home() { return *view().home(); }

    // A left-button drag of a tile's centre by `by` in the grid.
    void dragTile(PanelSection section, QPoint by)
    {
        UI::ModuleTile* tile = home().tile(section);
        const QPoint start = tile->rect().center();
        QTest::mousePress(tile, Qt::LeftButton, {}, start);
        for (int step = 1; step <= 4; ++step) {
            QMouseEvent move(QEvent::MouseMove, QPointF(start + by * step / 4), tile->mapToGlobal(QPointF(start + by * step / 4)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(tile, &move);
            // The grid lays the tiles out anew between two moves of the pointer.
            QCoreApplication::processEvents();
        }
        leftBehindWhileDragged = tile->isLeftBehind();
        QTest::mouseRelease(tile, Qt::LeftButton, {}, start + by);
    }

    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Shell::Contributions contributions;
    Shell::PanelSectionAvailability availability{defaults, contributions};
    TimePoint now = TimePoint(std::chrono::seconds(100));
    Shell::MainPanelModel model{availability, [this] { return now; }};
    Platform::Fake::FakeAudioOutputDevices outputs;
    Shell::PanelDisplayModel displayModel{contributions};
    Shell::PanelSoundModel sound{outputs};
    QList<QList<PanelSection>> reordered;
    QList<std::optional<Shell::MainDestination>> opened;
    int settingsShown = 0;
    int customised = 0;
    QList<Shell::PanelSlider> hiddenSliders;
    bool leftBehindWhileDragged = false;
    std::unique_ptr<UI::MainPanelView> m_view;
};

TEST_F(MainPanelViewTest, HomeShowsATileForEachShownSectionWithItsFeaturesLineOrItsOwn)
{
    choose({PanelSection::system, PanelSection::network, PanelSection::clipboard});
    // The system's feature brings only its description.
    contributions.add(Tests::describedPanelSection(PanelSection::system));
    Shell::Contributions::PanelSection lit = Tests::describedPanelSection(PanelSection::network);
    lit.tile = [] { return Shell::PanelTileState{QStringLiteral("↓ 12 kB/s"), true, std::nullopt}; };
    contributions.add(lit);
    ASSERT_NE(view().home(), nullptr);
    EXPECT_EQ(view().header(), nullptr);
    EXPECT_EQ(home().sections(), (QList<PanelSection>{PanelSection::system, PanelSection::network, PanelSection::clipboard}));
    const auto* system = home().tile(PanelSection::system);
    EXPECT_EQ(system->fields().title, QStringLiteral("System"));
    EXPECT_EQ(system->fields().status, QStringLiteral("Reading…"));
    const auto* network = home().tile(PanelSection::network);
    EXPECT_EQ(network->fields().status, QStringLiteral("↓ 12 kB/s"));
    EXPECT_TRUE(network->fields().isActive);
    EXPECT_EQ(home().tile(PanelSection::timer), nullptr);
}

// A service publishing while the panel is away costs nothing: the tiles read
// their lines when the panel shows again.
TEST_F(MainPanelViewTest, TilesFollowTheirServiceOnScreenAndCatchUpWhenShownAgain)
{
    choose({PanelSection::clipboard, PanelSection::system});
    int copies = 0;
    int linesRead = 0;
    std::function<void()> publish;
    Shell::Contributions::PanelSection entry{PanelSection::clipboard};
    entry.tile = [&] {
        ++linesRead;
        return Shell::PanelTileState{QStringLiteral("%1 items").arg(copies), false, std::nullopt};
    };
    entry.watchTile = [&](QObject*, std::function<void()> changed) { publish = std::move(changed); };
    contributions.add(entry);
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::MainPanel panel(defaults, contributions, outputs, ownWindows, {});
    panel.controller().show(QRect(600, 0, 0, 0), false);
    auto clipboardLine = [&] {
        return panel.controller().panel()->findChild<UI::PanelHomeView*>()->tile(PanelSection::clipboard)->fields().status;
    };
    ASSERT_TRUE(publish);
    EXPECT_EQ(clipboardLine(), QStringLiteral("0 items"));

    copies = 3;
    publish();
    EXPECT_EQ(clipboardLine(), QStringLiteral("3 items"));

    panel.controller().hide();
    const int readBeforeHidden = linesRead;
    copies = 5;
    publish();
    publish();
    EXPECT_EQ(linesRead, readBeforeHidden);
    panel.controller().show(QRect(600, 0, 0, 0), false);
    EXPECT_EQ(clipboardLine(), QStringLiteral("5 items"));
}

// A tile whose readings come only when asked (AI usage) reads while the
// home grid is on screen, not only once its section has been opened.
TEST_F(MainPanelViewTest, ATileReadsWhileTheHomeGridIsOnScreen)
{
    choose({PanelSection::aiUsage, PanelSection::system});
    int reading = 0;
    Shell::Contributions::PanelSection entry{PanelSection::aiUsage};
    entry.beginTileReading = [&] { ++reading; };
    entry.endTileReading = [&] { --reading; };
    contributions.add(entry);
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::MainPanel panel(defaults, contributions, outputs, ownWindows, {});
    panel.controller().show(QRect(600, 0, 0, 0), false);
    EXPECT_TRUE(eventually([&] { return reading == 1; })) << reading;
    panel.controller().hide();
    EXPECT_TRUE(eventually([&] { return reading == 0; })) << reading;
}

TEST_F(MainPanelViewTest, ATileOpensItsSectionWhichBackLeavesAndTheFooterFollows)
{
    choose({PanelSection::system, PanelSection::network, PanelSection::battery});
    Shell::Contributions::PanelSection network = Tests::describedPanelSection(PanelSection::network);
    network.make = [] {
        auto* label = new QLabel(QStringLiteral("Throughput"));
        label->setObjectName(QStringLiteral("networkSection"));
        return label;
    };
    contributions.add(network);
    UI::PanelMenuRow* mainWindowRow = view().footerRows().first();
    EXPECT_EQ(mainWindowRow->text(), QStringLiteral("Open Tessary Window"));

    home().tile(PanelSection::network)->click();
    EXPECT_EQ(model.section(), PanelSection::network);
    ASSERT_NE(view().header(), nullptr);
    EXPECT_EQ(view().titleLabel()->text(), QStringLiteral("Network"));
    EXPECT_EQ(view().page()->objectName(), QStringLiteral("networkSection"));
    EXPECT_EQ(mainWindowRow->text(), QStringLiteral("Open Speed Test"));
    mainWindowRow->click();
    EXPECT_EQ(opened, (QList<std::optional<Shell::MainDestination>>{Shell::MainDestination::speedTest}));

    view().backButton()->click();
    EXPECT_EQ(model.detail(), std::nullopt);
    EXPECT_NE(view().home(), nullptr);

    // A section no feature brings yet shows its own empty state.
    model.select(PanelSection::battery);
    EXPECT_NE(view().page()->findChild<UI::PageEmptyState*>(), nullptr);
    EXPECT_EQ(mainWindowRow->text(), QStringLiteral("Open Tessary Window"));
}

TEST_F(MainPanelViewTest, ASectionMadeWithTheWayOutOpensTheMainWindowThroughThePanel)
{
    choose({PanelSection::network});
    std::function<void(std::optional<Shell::MainDestination>)> handed;
    Shell::Contributions::PanelSection entry{.section = PanelSection::network,
                                             .make = [] { return new QLabel(QStringLiteral("without")); }};
    entry.makeLeading = [&handed](std::function<void(std::optional<Shell::MainDestination>)> openMainWindow) {
        handed = std::move(openMainWindow);
        return new QLabel(QStringLiteral("with"));
    };
    contributions.add(entry);
    model.select(PanelSection::network);
    EXPECT_EQ(static_cast<QLabel*>(view().page())->text(), QStringLiteral("with"));
    ASSERT_TRUE(handed);
    handed(Shell::MainDestination::speedTest);
    EXPECT_EQ(opened, (QList<std::optional<Shell::MainDestination>>{Shell::MainDestination::speedTest}));
}

TEST_F(MainPanelViewTest, WithNoSectionOnTheCardLeadsToSettingsNotTheCustomisation)
{
    choose({});
    auto* settings = view().page()->findChild<QPushButton*>(QStringLiteral("nothingChosenSettings"));
    ASSERT_NE(settings, nullptr);
    settings->click();
    EXPECT_EQ(settingsShown, 1);
    EXPECT_EQ(customised, 0);
}

TEST_F(MainPanelViewTest, TileMenusOfferOnlyTheMovesThatExist)
{
    choose({PanelSection::system, PanelSection::network, PanelSection::battery, PanelSection::clipboard, PanelSection::disks});
    for (PanelSection section : {PanelSection::system, PanelSection::network, PanelSection::disks, PanelSection::battery})
        contributions.add(Tests::describedPanelSection(section));
    EXPECT_EQ(panelMenuTitles(home().tileMenu(PanelSection::system, nullptr)),
              (QStringList{"Open System", "—", "Move Right", "—", "Hide from Panel", "Customise Panel…"}));
    EXPECT_EQ(panelMenuTitles(home().tileMenu(PanelSection::network, nullptr)),
              (QStringList{"Open Network", "—", "Move Left", "Move Down", "—", "Hide from Panel", "Customise Panel…"}));
    EXPECT_EQ(panelMenuTitles(home().tileMenu(PanelSection::disks, nullptr)),
              (QStringList{"Open Disks", "—", "Move Up", "—", "Hide from Panel", "Customise Panel…"}));
    m_view.reset();
    choose({PanelSection::battery});
    EXPECT_EQ(panelMenuTitles(home().tileMenu(PanelSection::battery, nullptr)),
              (QStringList{"Open Battery", "—", "Hide from Panel", "Customise Panel…"}));
}

TEST_F(MainPanelViewTest, ADragReordersAndTheClickItEndsWithDoesNotOpen)
{
    choose({PanelSection::system, PanelSection::network, PanelSection::battery, PanelSection::clipboard});
    view().resize(view().sizeHint());
    view().show();
    QCoreApplication::processEvents();
    const QRect system = home().tile(PanelSection::system)->geometry();
    const QRect battery = home().tile(PanelSection::battery)->geometry();
    dragTile(PanelSection::system, battery.center() - system.center());
    ASSERT_EQ(reordered.size(), 1);
    EXPECT_EQ(reordered.first(),
              (QList<PanelSection>{PanelSection::network, PanelSection::battery, PanelSection::system,
                                   PanelSection::clipboard}));
    EXPECT_EQ(model.detail(), std::nullopt) << "the release of a drag is no click";
    EXPECT_TRUE(leftBehindWhileDragged) << "the floating copy stands for the dragged tile";
    EXPECT_FALSE(home().tile(PanelSection::system)->isLeftBehind());
    EXPECT_EQ(home().tile(PanelSection::system)->graphicsEffect(), nullptr);

    now += milliseconds(300);
    home().tile(PanelSection::network)->click();
    EXPECT_EQ(model.detail(), std::nullopt);
    now += milliseconds(10);
    home().tile(PanelSection::network)->click();
    EXPECT_EQ(model.detail(), PanelSection::network);
}

TEST_F(MainPanelViewTest, TheSoundSliderShowsTheOutputAndSetsItsVolume)
{
    choose({PanelSection::system});
    UI::SliderModule* slider = home().soundSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->detail(), QStringLiteral("Speakers"));
    EXPECT_EQ(slider->slider()->symbol(), QStringLiteral("speaker.wave.2.fill"));
    slider->slider()->edit(0.005);
    EXPECT_FLOAT_EQ(outputs.volumes.value(3), 0.005f);
    EXPECT_EQ(slider->slider()->symbol(), QStringLiteral("speaker.slash.fill"));
    slider->slider()->edit(0.01);
    EXPECT_EQ(slider->slider()->symbol(), QStringLiteral("speaker.wave.2.fill"));
    panelMenuTitles(home().sliderMenu(Shell::PanelSlider::sound, nullptr));
    QMenu* menu = home().sliderMenu(Shell::PanelSlider::sound, nullptr);
    menu->actions().first()->trigger();
    delete menu;
    EXPECT_EQ(hiddenSliders, QList<Shell::PanelSlider>{Shell::PanelSlider::sound});

    // An output whose volume cannot be set gets no slider.
    m_view.reset();
    outputs.settable.clear();
    EXPECT_EQ(home().soundSlider(), nullptr);
}

// The Sound slider follows the output's changes while the panel shows; the
// closed panel watches nothing, and reads the output when opened again.
TEST_F(MainPanelViewTest, TheSoundSliderFollowsTheOutputOnlyWhileThePanelShows)
{
    choose({PanelSection::system});
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::MainPanel panel(defaults, contributions, outputs, ownWindows, {});
    panel.controller().show(QRect(600, 0, 0, 0), false);
    const auto shown = [&] {
        const auto* home = panel.controller().panel()->findChild<UI::PanelHomeView*>();
        return home && home->soundSlider() ? home->soundSlider()->slider()->value() : -1.0;
    };
    EXPECT_FLOAT_EQ(shown(), 0.4);
    outputs.volumes.insert(3, 0.7f);
    outputs.announceChange();
    EXPECT_FLOAT_EQ(shown(), 0.7);

    panel.controller().hide();
    EXPECT_FALSE(outputs.isWatched());
    outputs.volumes.insert(3, 0.2f);
    panel.controller().show(QRect(600, 0, 0, 0), false);
    EXPECT_TRUE(outputs.isWatched());
    EXPECT_FLOAT_EQ(shown(), 0.2);
}

TEST_F(MainPanelViewTest, TheDisplaySliderDrivesTheChosenDisplayAboveTheSoundSlider)
{
    choose({PanelSection::system});
    std::optional<Shell::AdjustableDisplay> adjustable;
    std::function<void()> displaysChanged;
    QList<std::pair<quint32, double>> set;
    contributions.add(Shell::Contributions::DisplaySlider{
        [&] { return adjustable; },
        [&](quint32 display, double level) { set.append({display, level}); },
        {},
        [&](QObject*, std::function<void()> changed) { displaysChanged = std::move(changed); },
    });
    // No output whose volume can be set, for now.
    outputs.settable.clear();
    // Only displays dimmed in software: no slider.
    displayModel.refresh();
    EXPECT_EQ(home().displaySlider(), nullptr);

    adjustable = Shell::AdjustableDisplay{7, 0.4};
    ASSERT_TRUE(displaysChanged);
    displaysChanged();
    UI::SliderModule* slider = home().displaySlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_DOUBLE_EQ(slider->slider()->value(), 0.4);
    EXPECT_EQ(slider->slider()->symbol(), QStringLiteral("sun.max.fill"));
    EXPECT_EQ(slider->detail(), std::nullopt);
    // Stacked above the sound slider, also one that comes later.
    const auto* stack = static_cast<QBoxLayout*>(home().layout());
    EXPECT_EQ(stack->indexOf(slider), 0);
    ASSERT_EQ(home().soundSlider(), nullptr);
    outputs.settable = {3};
    sound.refresh();
    EXPECT_EQ(stack->indexOf(home().soundSlider()), 1);
    slider->slider()->edit(0.25);
    EXPECT_EQ(set, (QList<std::pair<quint32, double>>{{7, 0.25}}));
    QMenu* menu = home().sliderMenu(Shell::PanelSlider::display, nullptr);
    menu->actions().first()->trigger();
    delete menu;
    EXPECT_EQ(hiddenSliders, QList<Shell::PanelSlider>{Shell::PanelSlider::display});

    // The display went out of reach.
    adjustable.reset();
    displaysChanged();
    EXPECT_EQ(home().displaySlider(), nullptr);

    // Switched off in Settings, the slider stays away however adjustable.
    adjustable = Shell::AdjustableDisplay{7, 0.4};
    displaysChanged();
    store.setObject(Core::SettingsKeys::panelShowsDisplaySlider, false);
    model.reload();
    EXPECT_EQ(home().displaySlider(), nullptr);
}

// The panel as a person opens it: the sound slider and the home grid of the
// default sections, and then the Network section, which no feature brings
// yet, with its own empty state.
TEST_F(MainPanelViewTest, HomeAndASectionRenderOffscreenForScreenshots)
{
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::MainPanel panel(defaults, contributions, outputs, ownWindows, {});
    panel.controller().show(QRect(600, 0, 0, 0), false);
    UI::KeyablePanel* window = panel.controller().panel();
    ASSERT_NE(window, nullptr);
    EXPECT_GT(window->height(), 300);
    EXPECT_EQ(shownPicture(*window, QSize(), QStringLiteral("panel-home.png")).width(), 340 * window->devicePixelRatio());
    panel.model().select(PanelSection::network);
    EXPECT_EQ(shownPicture(*window, QSize(), QStringLiteral("panel-section.png")).width(), 340 * window->devicePixelRatio());
}

// Opening the panel asks the sections this machine shows for readings
// nobody publishes unasked, and "Search Tessary…" opens the palette for the
// application that was in front when the panel opened.
TEST_F(MainPanelViewTest, OpeningRefreshesTheShownSectionsAndThePaletteGetsTheAppInFront)
{
    int shownRefreshes = 0;
    int unavailableRefreshes = 0;
    contributions.add(Shell::Contributions::PanelSection{
        .section = PanelSection::network, .refreshOnShow = [&] { ++shownRefreshes; }});
    contributions.add(Shell::Contributions::PanelSection{.section = PanelSection::battery,
                                                         .isAvailable = [] { return false; },
                                                         .refreshOnShow = [&] { ++unavailableRefreshes; }});
    // The displays are listed as the panel opens, for its display slider.
    int displayRefreshes = 0;
    contributions.add(Shell::Contributions::DisplaySlider{
        .adjustable = [] { return std::optional(Shell::AdjustableDisplay{3, 0.6}); },
        .refresh = [&] { ++displayRefreshes; }});
    const Platform::FrontAppSnapshot editor{7, QStringLiteral("org.example.Editor"), QStringLiteral("Editor")};
    std::optional<Platform::FrontAppSnapshot> paletteOpenedFor;
    UI::MainPanel::Hosts hosts;
    hosts.frontApp = [&editor] { return std::optional(editor); };
    hosts.openPalette = [&](const std::optional<Platform::FrontAppSnapshot>& previous) { paletteOpenedFor = previous; };
    Platform::Fake::FakeOwnWindows ownWindows;
    UI::MainPanel panel(defaults, contributions, outputs, ownWindows, hosts);

    panel.controller().show(QRect(600, 0, 0, 0), false);
    EXPECT_EQ(shownRefreshes, 1);
    EXPECT_EQ(unavailableRefreshes, 0);
    EXPECT_EQ(displayRefreshes, 1);
    const auto* home = panel.controller().panel()->findChild<UI::PanelHomeView*>();
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->displaySlider(), nullptr);
    EXPECT_DOUBLE_EQ(home->displaySlider()->slider()->value(), 0.6);
    EXPECT_EQ(panel.controller().previousApp(), editor);

    UI::PanelMenuRow* search = nullptr;
    for (UI::PanelMenuRow* row : panel.controller().panel()->findChildren<UI::PanelMenuRow*>()) {
        if (row->text() == QStringLiteral("Search Tessary…"))
            search = row;
    }
    ASSERT_NE(search, nullptr);
    search->click();
    EXPECT_FALSE(panel.controller().isVisible());
    EXPECT_EQ(paletteOpenedFor, editor);
}

} // namespace
