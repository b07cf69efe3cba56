#include "Features/RadialMenu/UI/RadialMenuSettingsSection.h"

#include "Features/RadialMenu/RadialMenuStore.h"
#include "Support/FakeFilePicker.h"

#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Features::RadialMenu;

namespace {

Shell::Action sectionRow(const QString& id, const QString& title)
{
    return Shell::ActionFields{.id = id, .title = title, .symbol = QStringLiteral("star"), .group = QStringLiteral("Tools")};
}

RadialWedge sectionWedge(int n)
{
    return {QStringLiteral("action.%1").arg(n), QStringLiteral("W%1").arg(n), QStringLiteral("Wedge %1").arg(n),
            QStringLiteral("star"), std::nullopt};
}

QAction* menuItem(const RadialMenuSettingsSection& section, int row, const QString& text)
{
    for (QAction* action : section.rowMenu(row))
        if (action->text() == text)
            return action;
    return nullptr;
}

// A section over a store kept in memory, answering the chooser and the
// file picker as the test says.
struct SectionRig {
    RadialMenuStore store{std::nullopt, 8, std::nullopt, {}};
    FakeFilePicker picker;
    QList<Shell::Action> catalogue{sectionRow("palette.open", "Open the Command Palette"),
                                   sectionRow("clipboard.open", "Open Clipboard History"),
                                   sectionRow("tools.pickColour", "Pick a Colour"),
                                   sectionRow("power.keepAwake", "Keep Awake"),
                                   sectionRow("quick.darkMode", "Toggle Dark Mode")};
    std::optional<Shell::Action> chooserAnswer;
    int chooserShown = 0;
    bool withCatalogue = true;

    std::unique_ptr<RadialMenuSettingsSection> make()
    {
        RadialMenuSettingsSection::Dependencies dependencies{
            .catalogue = {}, .recorder = {}, .filePicker = picker, .lookIcon = {}};
        if (withCatalogue)
            dependencies.catalogue = [this] { return catalogue; };
        dependencies.choose = [this](QWidget*, const QList<Shell::Action>&) {
            ++chooserShown;
            return chooserAnswer;
        };
        return std::make_unique<RadialMenuSettingsSection>(store, std::move(dependencies));
    }
};

} // namespace

TEST(RadialMenuSettingsSection, RowsNameTheirDirectionsForEveryCount)
{
    struct Case {
        int count;
        QStringList positions;
    };
    const Case cases[] = {
        {6, {"1. Top", "2. Top right", "3. Bottom right", "4. Bottom", "5. Bottom left", "6. Top left"}},
        {8, {"1. Top", "2. Top right", "3. Right", "4. Bottom right", "5. Bottom", "6. Bottom left", "7. Left",
             "8. Top left"}},
        {10, {"1. Top", "2. Top right", "3. Right", "4. Right", "5. Bottom right", "6. Bottom", "7. Bottom left",
              "8. Left", "9. Left", "10. Top left"}},
    };
    SectionRig rig;
    const auto section = rig.make();
    for (const Case& c : cases) {
        rig.store.setWedgeCount(c.count);
        QStringList expected;
        for (const QString& position : c.positions)
            expected << position + QStringLiteral(" Empty");
        EXPECT_EQ(section->rowTexts(), expected) << c.count;
        EXPECT_EQ(section->preview().geometry().count, c.count);
        EXPECT_EQ(section->preview().mode(), RadialMenuState::Mode::clicking);
    }
}

// Moves wrap around the ring, also for empty slots; a count of 6 hides but
// keeps wedges 7 to 10; Clear is off for an empty slot.
TEST(RadialMenuSettingsSection, MovesWrapAndHiddenSlotsAreKept)
{
    SectionRig rig;
    rig.store.set(sectionWedge(0), 0);
    rig.store.set(sectionWedge(7), 7);
    const auto section = rig.make();

    menuItem(*section, 7, QStringLiteral("Move Clockwise"))->trigger();
    EXPECT_EQ(rig.store.effectiveSlots().at(0), sectionWedge(7));
    EXPECT_EQ(rig.store.effectiveSlots().at(7), sectionWedge(0));
    menuItem(*section, 0, QStringLiteral("Move Anticlockwise"))->trigger();
    EXPECT_EQ(rig.store.effectiveSlots().at(7), sectionWedge(7));
    menuItem(*section, 3, QStringLiteral("Move Clockwise"))->trigger(); // two empty slots
    EXPECT_FALSE(rig.store.effectiveSlots().at(3) || rig.store.effectiveSlots().at(4));

    EXPECT_FALSE(menuItem(*section, 3, QStringLiteral("Clear"))->isEnabled());
    menuItem(*section, 0, QStringLiteral("Clear"))->trigger();
    EXPECT_FALSE(rig.store.effectiveSlots().at(0));

    rig.store.setWedgeCount(6);
    EXPECT_EQ(section->rowTexts().size(), 6);
    EXPECT_EQ(section->preview().geometry().count, 6);
    rig.store.setWedgeCount(8);
    EXPECT_EQ(section->rowTexts().at(7), QStringLiteral("8. Top left W7"));
}

// A chosen row becomes a wedge with a short label and the full title;
// cancelling changes nothing; a pinned file or folder is labelled by its
// name; a label edited to nothing stays empty.
TEST(RadialMenuSettingsSection, ChoosingPinningAndRenaming)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    SectionRig rig;
    const auto section = rig.make();

    rig.chooserAnswer = sectionRow("clipboard.open", "Open Clipboard History");
    menuItem(*section, 1, QStringLiteral("Choose an Action\u2026"))->trigger();
    EXPECT_EQ(rig.store.effectiveSlots().at(1),
              (RadialWedge{"clipboard.open", "Clipboard His\u2026", "Open Clipboard History", "star", std::nullopt}));
    EXPECT_TRUE(rig.store.isCustomised());
    EXPECT_EQ(section->statusText(), QStringLiteral("Arranged by you."));
    EXPECT_TRUE(section->showsFollowFavourites());

    rig.chooserAnswer.reset();
    menuItem(*section, 2, QStringLiteral("Choose an Action\u2026"))->trigger();
    EXPECT_EQ(rig.chooserShown, 2);
    EXPECT_FALSE(rig.store.effectiveSlots().at(2));

    rig.picker.answer = {folder.path()};
    menuItem(*section, 2, QStringLiteral("Pin a File or Folder\u2026"))->trigger();
    ASSERT_EQ(rig.picker.asked.size(), 1);
    EXPECT_EQ(rig.picker.asked.first().acceptLabel, QStringLiteral("Pin"));
    EXPECT_TRUE(rig.picker.asked.first().foldersToo);
    EXPECT_FALSE(rig.picker.asked.first().multiple);
    EXPECT_EQ(rig.store.effectiveSlots().at(2)->symbol, QStringLiteral("folder"));
    EXPECT_EQ(rig.store.effectiveSlots().at(2)->actionID, "file." + folder.path());
    rig.picker.answer.clear();
    menuItem(*section, 2, QStringLiteral("Pin a File or Folder\u2026"))->trigger();
    EXPECT_EQ(rig.store.effectiveSlots().at(2)->actionID, "file." + folder.path());

    QLineEdit* field = nullptr;
    for (QLineEdit* edit : section->findChildren<QLineEdit*>())
        if (edit->text() == QStringLiteral("Clipboard His\u2026"))
            field = edit;
    ASSERT_TRUE(field);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(rig.store.effectiveSlots().at(1)->label, QString());
    QTest::keyClicks(field, QStringLiteral("Clip"));
    EXPECT_EQ(rig.store.effectiveSlots().at(1)->label, QStringLiteral("Clip"));
    EXPECT_EQ(field->text(), QStringLiteral("Clip"));

    rig.store.followFavourites();
    EXPECT_FALSE(section->showsFollowFavourites());
    EXPECT_EQ(section->statusText(),
              QStringLiteral("Showing your first favourites. Change a wedge to arrange the ring yourself."));
}

// Suggestions show only for an empty ring with a catalogue; without
// "capture.area" the rest move up and the remaining shown slots clear.
TEST(RadialMenuSettingsSection, SuggestionsFillAnEmptyRing)
{
    SectionRig rig;
    rig.store.set(sectionWedge(9), 9);
    const auto section = rig.make();
    EXPECT_TRUE(section->showsSuggested());
    section->applySuggested();
    QStringList labels;
    for (int index = 0; index < 8; ++index) {
        const auto wedge = rig.store.effectiveSlots().at(index);
        labels << (wedge ? wedge->label : QStringLiteral("-"));
    }
    EXPECT_EQ(labels, (QStringList{"Palette", "Clipboard", "Colour", "Keep awake", "Dark mode", "-", "-", "-"}));
    EXPECT_EQ(rig.store.effectiveSlots().at(9), sectionWedge(9));
    EXPECT_FALSE(section->showsSuggested());

    SectionRig bare;
    bare.withCatalogue = false;
    const auto without = bare.make();
    EXPECT_FALSE(without->showsSuggested());
    EXPECT_FALSE(menuItem(*without, 0, QStringLiteral("Choose an Action\u2026"))->isEnabled());
}

TEST(RadialMenuSettingsSection, WarnsWhileTheShortcutIsTaken)
{
    SectionRig rig;
    const auto section = rig.make();
    EXPECT_FALSE(section->showsTakenWarning());
    rig.store.setShortcutIsTaken(true);
    EXPECT_TRUE(section->showsTakenWarning());
}
