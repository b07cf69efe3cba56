#include "Shell/Controls/InputChanges.h"

#include "Shell/Contributions.h"
#include "Shell/Controls/Control.h"

#include <QHash>

#include <gtest/gtest.h>

using Shell::Contributions;
using Shell::InputChanges;

namespace {

// Four owners of input changes, as the mouse, the keyboard, the switcher
// and the previews will bring them: sixteen keys in all.
struct InputOwners {
    InputOwners()
    {
        const QList<QPair<int, QStringList>> owners{
            {3, {"switcher.enabled"}},
            {0,
             {"input.invertMouseScroll", "input.linearScroll", "input.smoothScroll", "input.mouseAccelerationOff",
              "input.sideButtons", "input.threeFingerMiddleClick", "input.buttonShortcutsEnabled",
              "input.clickFilter"}},
            {4, {"dockPreviews.enabled"}},
            {1,
             {"input.keyDebounce", "input.superKey", "input.quitProtection", "input.finderCutPaste",
              "input.dockClicks", "input.greenButtonFills"}},
        };
        for (const auto& [position, keys] : owners) {
            for (const QString& key : keys)
                values.insert(key, false);
            contributions.add(Contributions::InputChange{
                position,
                [this, keys = keys, position = position] {
                    asked.append(position);
                    return std::any_of(keys.cbegin(), keys.cend(), [this](const QString& key) { return values[key]; });
                },
                [this, keys = keys, position = position] {
                    turnedOff.append(position);
                    for (const QString& key : keys)
                        values[key] = false;
                },
            });
        }
    }

    Contributions contributions;
    QHash<QString, bool> values;
    QList<int> asked;
    QList<int> turnedOff;
};

} // namespace

TEST(InputChanges, AnyOnAsksInPositionOrderAndStopsAtTheFirstThatIsOn)
{
    InputOwners owners;
    const InputChanges changes(owners.contributions);
    EXPECT_FALSE(changes.anyOn());
    EXPECT_EQ(owners.asked, (QList<int>{0, 1, 3, 4}));

    // Button shortcuts count even with no button mapped.
    owners.asked.clear();
    owners.values[QStringLiteral("input.buttonShortcutsEnabled")] = true;
    EXPECT_TRUE(changes.anyOn());
    EXPECT_EQ(owners.asked, QList<int>{0});
}

// "Any input changes": on does nothing; off clears all sixteen keys, in
// position order, and then reads off.
TEST(InputChanges, TheAnyChangeSwitchOnlyTurnsEverythingOff)
{
    InputOwners owners;
    const Shell::Control control = InputChanges(owners.contributions).control();
    EXPECT_EQ(control.id, QStringLiteral("mouse.all"));
    EXPECT_FALSE(control.inPalette);

    control.setOn(true);
    EXPECT_FALSE(control.isOn());
    EXPECT_TRUE(owners.turnedOff.isEmpty());

    for (auto value = owners.values.begin(); value != owners.values.end(); ++value)
        value.value() = true;
    ASSERT_EQ(owners.values.size(), 16);
    EXPECT_TRUE(control.isOn());
    control.setOn(false);
    EXPECT_EQ(owners.turnedOff, (QList<int>{0, 1, 3, 4}));
    EXPECT_FALSE(control.isOn());
    EXPECT_EQ(owners.values.keys(true).size(), 0);
}
