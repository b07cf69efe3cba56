#include "Features/Trash/TrashEmptier.h"
#include "Features/Trash/UI/TrashFeature.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Platform/Storage/Fake/FakeTrash.h"
#include "Shell/Contributions.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "Support/Eventually.h"
#include "UI/Overlays/HUD.h"
#include "UI/Overlays/PermissionOffer.h"

#include <gtest/gtest.h>

TEST(TrashFeature, BringsEmptyTrashToTheStatusMenuBusyWhileItRuns)
{
    Platform::Fake::FakeTrash trash;
    Features::Trash::TrashEmptier emptier(trash);
    UI::HUD hud;
    QStringList said;
    hud.island = [&](const QString& text, const QString&, const QColor&) { return said.append(text), true; };
    Platform::Fake::FakePermissionProbe probe;
    UI::PermissionOffer offer(probe);
    Shell::Contributions contributions;
    Features::Trash::TrashFeature::registerWith(contributions, emptier, hud, offer);

    const Shell::Contributions::MenuLine* line = contributions.menuLine(Shell::StatusMenuAction::emptyTrash);
    ASSERT_TRUE(line && line->perform && line->state);
    Shell::StatusMenuState state;
    line->state(state);
    EXPECT_EQ(state.trashBusy, false);

    line->perform({});
    line->state(state);
    EXPECT_EQ(state.trashBusy, true);
    ASSERT_TRUE(eventually([&] { return !said.isEmpty(); }));
    EXPECT_EQ(said, QStringList{QStringLiteral("The Trash is already empty")});
    line->state(state);
    EXPECT_EQ(state.trashBusy, false);
}
