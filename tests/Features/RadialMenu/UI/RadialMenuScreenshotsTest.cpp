#include "Features/RadialMenu/RadialMenuModel.h"
#include "Features/RadialMenu/RadialMenuStore.h"
#include "Features/RadialMenu/UI/RadialActionChooser.h"
#include "Features/RadialMenu/UI/RadialMenuSettingsSection.h"
#include "Features/RadialMenu/UI/RadialMenuView.h"
#include "Support/FakeFilePicker.h"
#include "Support/ShownPicture.h"

#include <QImage>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace Features::RadialMenu;

namespace {

RadialWedge shotWedge(const char* title, const char* symbol)
{
    const QString full = QString::fromLatin1(title);
    return {QStringLiteral("shot.") + full, RadialWedge::shortLabel(full, RadialWedge::labelLimit), full,
            QString::fromLatin1(symbol), std::nullopt};
}

RadialWedge::Slots shotWedges()
{
    return {shotWedge("Open the Command Palette", "magnifyingglass"),
            shotWedge("Open Clipboard History", "doc.on.clipboard"),
            shotWedge("Screenshot an Area", "rectangle.dashed.badge.record"),
            shotWedge("Pick a Colour", "circle"),
            std::nullopt,
            shotWedge("Keep Awake", "cup.and.saucer.fill"),
            shotWedge("Toggle Dark Mode", "circle.lefthalf.filled"),
            RadialWedge::forPinned(QStringLiteral("/home/a/Projects"), true)};
}

} // namespace

// The ring held with wedge 2 under the pointer and opened for clicking; the
// two differ where the highlight and the centre are drawn.
TEST(RadialMenuScreenshots, TheRingHoldingAndClicking)
{
    RadialMenuModel model;
    model.load(shotWedges(), 8);
    RadialMenuView view(model);
    model.setMode(RadialMenuState::Mode::holding);
    model.setHovered(2);
    view.resize(view.sizeHint());
    const QImage holding = view.grab().toImage();
    shownPicture(view, view.sizeHint(), QStringLiteral("radial-ring-holding.png"));
    model.setMode(RadialMenuState::Mode::clicking);
    model.setHovered(std::nullopt);
    const QImage clicking = view.grab().toImage();
    shownPicture(view, view.sizeHint(), QStringLiteral("radial-ring-clicking.png"));
    // Wedge 2 lies to the right of the centre.
    EXPECT_NE(holding.pixelColor(164 + 120, 164), clicking.pixelColor(164 + 120, 164));
}

// The settings pane with its small ring and a row per wedge, and the chooser
// over a few rows.
TEST(RadialMenuScreenshots, TheSettingsSectionAndTheChooser)
{
    RadialMenuStore store(RadialWedge::encodeSlots(RadialWedge::padded(shotWedges())), 8, std::nullopt, {});
    FakeFilePicker picker;
    RadialMenuSettingsSection section(store, {.catalogue = [] { return QList<Shell::Action>(); },
                                              .recorder = {},
                                              .filePicker = picker,
                                              .lookIcon = {}});
    EXPECT_EQ(section.findChild<RadialMenuView*>()->size(), QSize(203, 203));
    EXPECT_EQ(section.rowTexts().at(7), QStringLiteral("8. Top left Projects"));
    shownPicture(section, {560, 900}, QStringLiteral("radial-settings.png"));

    QList<Shell::Action> rows;
    for (const std::optional<RadialWedge>& wedge : shotWedges())
        if (wedge)
            rows << Shell::Action(Shell::ActionFields{.id = wedge->actionID, .title = wedge->title,
                                                      .symbol = wedge->symbol, .group = QStringLiteral("Tools")});
    RadialActionChooser chooser(rows, {});
    EXPECT_EQ(chooser.list()->count(), rows.size());
    shownPicture(chooser, QSize(), QStringLiteral("radial-chooser.png"));
}
