#include "Features/QuickActions/QuickActionService.h"
#include "Features/QuickActions/UI/QuickActionsCard.h"
#include "Platform/Desktop/Fake/FakeDesktopSettings.h"
#include "Platform/Desktop/Fake/FakeSessionActions.h"
#include "Platform/Displays/Fake/FakeDisplaySleep.h"
#include "Shell/Services/ColourPicking.h"
#include "Shell/Services/TrashEmptying.h"
#include "Support/DrawnTexts.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMenu>
#include <QPalette>

#include <cmath>

using namespace Features::QuickActions;
using Core::PickedColor;

namespace {

// The Trash as the card reaches it: counts the emptyings it was asked for.
struct CountingTrash final : Shell::TrashEmptying {
    bool busy = false;
    int begun = 0;
    std::function<void()> changed;

    bool isBusy() const override { return busy; }
    void begin() override { ++begun; }
    void watch(QObject*, std::function<void()> call) override { changed = std::move(call); }
};

// The colour picker as the card reaches it: a pick waits for `answer`, which
// records and copies the colour as the picker does.
struct PickingStandIn final : Shell::ColourPicking {
    QList<PickedColor> picks;
    PickedColor::Format chosen = PickedColor::Format::hex;
    bool picking = false;
    std::optional<PickedColor> copied;
    std::function<void()> changed;

    const QList<PickedColor>& recent() const override { return picks; }
    PickedColor::Format format() const override { return chosen; }
    void setFormat(PickedColor::Format format) override { chosen = format, changed(); }
    bool isPicking() const override { return picking; }
    const std::optional<PickedColor>& onClipboard() const override { return copied; }
    void pick() override { picking = true, changed(); }
    void copy(const PickedColor& colour) override { copied = colour, changed(); }
    void watch(QObject*, std::function<void()> call) override { changed = std::move(call); }

    void answer(const std::optional<PickedColor>& colour)
    {
        picking = false;
        if (colour)
            picks.prepend(*colour), copied = colour;
        changed();
    }
};

struct CardRig {
    Platform::Fake::FakeDesktopSettings settings;
    Platform::Fake::FakeSessionActions session;
    Platform::Fake::FakeDisplaySleep displaySleep;
    QuickActionService service{DesktopSwitches(settings, nullptr, {QStringLiteral("GNOME")}), session, displaySleep};
    PickingStandIn colours;
    CountingTrash trash;
};

QStringList menuLines(QMenu& menu)
{
    QStringList lines;
    for (QAction* item : menu.actions()) {
        if (item->isSeparator())
            lines << QStringLiteral("---");
        else if (item->menu())
            for (QAction* sub : item->menu()->actions())
                lines << item->text() + QStringLiteral("/") + (sub->isChecked() ? QStringLiteral("*") : QString()) + sub->text();
        else
            lines << item->text();
    }
    return lines;
}

// WCAG's relative luminance and contrast ratio.
double luminance(QColor colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The drawn colour in `box` farthest from `plate`: the core of the glyphs.
QColor inkIn(const QImage& picture, const QRect& box, QColor plate)
{
    QColor ink = plate;
    double best = 1;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor here = picture.pixelColor(x, y);
            if (const double ratio = contrast(here, plate); ratio > best) {
                best = ratio;
                ink = here;
            }
        }
    return ink;
}

} // namespace

TEST(QuickActionsCard, TwelveTilesInOrderWithTheirStatesAndRequirements)
{
    CardRig rig;
    rig.settings.values.insert(QStringLiteral("org.gnome.desktop.interface color-scheme"), QStringLiteral("prefer-dark"));
    QuickActionsCard card(rig.service, rig.colours, rig.trash);
    card.resize(340, 400);
    card.show();

    const QList<QAbstractButton*> tiles = card.tiles();
    ASSERT_EQ(tiles.size(), 11);
    QStringList names;
    for (QAbstractButton* tile : tiles)
        names << tile->accessibleName();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Switch to light mode"), QStringLiteral("Show hidden files in the file manager"),
                                  QStringLiteral("Show the desktop icons"), QStringLiteral("Keyboard light on"), QStringLiteral("Lock the screen"),
                                  QStringLiteral("Put this computer to sleep"), QStringLiteral("Turn off the display"),
                                  QStringLiteral("Start the screen saver"), QStringLiteral("Eject all disks"),
                                  QStringLiteral("Pick a colour from the screen"), QStringLiteral("Empty the Trash")}));
    // A tile with a requirement is disabled and says why; others explain themselves.
    for (QuickAction action : QuickActions::shown()) {
        QAbstractButton* tile = tiles[QuickActions::shown().indexOf(action)];
        const std::optional<QString> requirement = rig.service.displayedRequirement(action);
        EXPECT_EQ(tile->isEnabled(), !requirement) << QuickActions::rawValue(action).toStdString();
        EXPECT_EQ(tile->toolTip(), requirement.value_or(QuickActions::summary(action)));
    }
    EXPECT_TRUE(rig.service.displayedRequirement(QuickAction::keyboardLight)) << "no keyboard light was lent";
    shownPicture(card, QSize(340, 0), QStringLiteral("quick-actions.png"));

    // A click runs the action; no confirmation, as nothing here restarts the file manager.
    int asked = 0;
    card.confirmRestart = [&](QuickAction) { return ++asked, false; };
    tiles[int(QuickAction::darkMode)]->click();
    EXPECT_EQ(rig.settings.writes.value(0), QStringLiteral("org.gnome.desktop.interface color-scheme=default"));
    EXPECT_EQ(tiles[int(QuickAction::darkMode)]->accessibleName(), QStringLiteral("Switch to dark mode"));
    EXPECT_EQ(asked, 0);

    tiles[10]->click();
    EXPECT_EQ(rig.trash.begun, 1);
    // While a request runs the Trash's tile waits.
    rig.trash.busy = true;
    rig.trash.changed();
    EXPECT_FALSE(tiles[10]->isEnabled());
}

TEST(QuickActionsCard, TheColourTilePicksShowsTheSwatchAndCopiesRecentColours)
{
    CardRig rig;
    QuickActionsCard card(rig.service, rig.colours, rig.trash);
    QAbstractButton* tile = card.tiles()[9];
    EXPECT_EQ(tile->toolTip(), QStringLiteral("Copies the colour under the loupe as Hex"));
    QMenu empty;
    card.fillColourMenu(empty);
    EXPECT_EQ(menuLines(empty), (QStringList{QStringLiteral("Copy As/*Hex"), QStringLiteral("Copy As/RGB"),
                                             QStringLiteral("Copy As/HSL"), QStringLiteral("Copy As/SwiftUI")}));

    tile->click();
    EXPECT_FALSE(tile->isEnabled()) << "while the loupe is up";
    rig.colours.answer(std::nullopt);
    EXPECT_TRUE(tile->isEnabled());
    EXPECT_TRUE(rig.colours.recent().isEmpty());

    tile->click();
    rig.colours.answer(PickedColor{QUuid::createUuid(), 1, 0.5, 0, 1});
    EXPECT_EQ(tile->toolTip(), QStringLiteral("On the clipboard: #FF8000. Copies the colour under the loupe as Hex"));
    EXPECT_EQ(tile->accessibleDescription(), QStringLiteral("On the clipboard: #FF8000"));
    QMenu menu;
    card.fillColourMenu(menu);
    EXPECT_EQ(menuLines(menu).mid(4), (QStringList{QStringLiteral("---"), QStringLiteral("Copy #FF8000")}));
}

// A tile that cannot act says why whole, on two lines where one is not
// enough, in a colour readable on its plate (WCAG AA, 4.5:1 for small text),
// on a light panel and a dark one; its tooltip and accessible description
// carry the reason too.
TEST(QuickActionsCard, ATileThatCannotActGivesItsReasonWholeAndReadable)
{
    const QString reason = QStringLiteral("Not available on this computer");
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 42));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
    dark.setColor(QPalette::PlaceholderText, QColor(160, 160, 160));
    const struct {
        const char* name;
        std::optional<QPalette> palette;
    } panels[] = {{"light", std::nullopt}, {"dark", dark}};
    for (const auto& panel : panels) {
        CardRig rig;
        QuickActionsCard card(rig.service, rig.colours, rig.trash);
        if (panel.palette) {
            card.setPalette(*panel.palette);
            card.setAutoFillBackground(true);
        }
        const QImage picture = shownPicture(card, QSize(300, 0), QStringLiteral("quick-actions-unavailable-%1").arg(panel.name));
        QAbstractButton* light = card.tiles().at(QuickActions::shown().indexOf(QuickAction::keyboardLight));
        ASSERT_FALSE(light->isEnabled()) << panel.name;
        EXPECT_EQ(light->toolTip(), reason);
        EXPECT_EQ(light->accessibleDescription(), reason);

        const QRect tile(light->mapTo(&card, QPoint()), light->size());
        QStringList lines;
        QRect noteBox;
        for (const Tests::DrawnText& text : Tests::drawnTexts(card)) {
            if (tile.contains(text.box.center().toPoint()) && text.text != QuickActions::title(QuickAction::keyboardLight)) {
                lines.append(text.text);
                noteBox |= text.box.toAlignedRect();
            }
        }
        EXPECT_EQ(lines.join(u' '), reason) << panel.name << ": drawn " << lines.join(u'|').toStdString();
        // The plate beside the text, where nothing is drawn.
        const QColor plate = picture.pixelColor(tile.right() - 4, tile.center().y());
        const double ratio = contrast(inkIn(picture, noteBox.intersected(picture.rect()), plate), plate);
        EXPECT_GE(ratio, 4.5) << panel.name << ": the reason reads at " << ratio << ":1";
    }
}

