#include "Features/Trash/UI/TrashFeature.h"
#include "Platform/Fake/FakeBackends.h"
#include "Shell/Contributions.h"
#include "Shell/StatusMenu/StatusMenuState.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "UI/Overlays/HUD.h"

#include <gtest/gtest.h>

TEST(TrashFeature, BringsEmptyTrashToTheStatusMenuBusyWhileItRuns)
{
    FeatureTestContext features;
    QStringList said;
    features.hud().island = [&](const QString& text, const QString&, const QColor&) { return said.append(text), true; };
    features.install<Features::Trash::TrashFeature>(features.fakes());

    const Shell::Contributions::MenuLine* line =
        features.contributions().menuLine(Shell::StatusMenuAction::emptyTrash);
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
