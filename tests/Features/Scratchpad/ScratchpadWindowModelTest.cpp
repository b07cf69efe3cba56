#include "Features/Scratchpad/ScratchpadWindowModel.h"

#include "Core/FileSearch/ManualGatheringClock.h"
#include "Features/Scratchpad/ScratchpadService.h"
#include "Features/Scratchpad/ScratchpadStore.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using Features::Scratchpad::ScratchpadService;
using Features::Scratchpad::ScratchpadStore;
using Features::Scratchpad::ScratchpadWindowModel;

namespace {

struct WindowModelRig {
    QTemporaryDir folder;
    ManualGatheringClock timers;
    ScratchpadService service{std::make_unique<ScratchpadStore>(folder.path()), timers};
    ScratchpadWindowModel model{service};

    QUuid noteWith(const QString& text)
    {
        const QUuid id = service.add().id;
        service.update(id, text);
        return id;
    }
};

} // namespace

TEST(ScratchpadWindowModel, ClosingABlankTabRemovesItAndATabWithTextAsksFirst)
{
    WindowModelRig rig;
    const QUuid blank = rig.noteWith(QStringLiteral(" \n\t\n "));
    EXPECT_FALSE(rig.model.closeTab(blank));
    EXPECT_EQ(rig.service.notes().size(), 1);

    const QUuid written = rig.noteWith(QStringLiteral("  x "));
    EXPECT_TRUE(rig.model.closeTab(written));
    EXPECT_EQ(rig.model.confirmingDelete(), written);
    EXPECT_EQ(rig.service.notes().size(), 2);
    rig.model.dismissDelete();
    EXPECT_EQ(rig.model.confirmingDelete(), std::nullopt);
    EXPECT_EQ(rig.service.notes().size(), 2);
}

TEST(ScratchpadWindowModel, DeleteRemovesTheNoteAskedAboutWhicheverIsSelectedNow)
{
    WindowModelRig rig;
    const QUuid asked = rig.noteWith(QStringLiteral("asked"));
    const QUuid other = rig.noteWith(QStringLiteral("other"));
    ASSERT_TRUE(rig.model.closeTab(asked));
    rig.service.setSelectedID(other);
    rig.model.confirmDelete();
    EXPECT_EQ(rig.model.confirmingDelete(), std::nullopt);
    ASSERT_EQ(rig.service.notes().size(), 2);
    EXPECT_EQ(rig.service.notes().last().id, other);
    EXPECT_EQ(rig.service.selectedID(), other);
}

TEST(ScratchpadWindowModel, ANewNoteWhilePreviewingGoesBackToTheEditor)
{
    WindowModelRig rig;
    rig.model.setPreviewing(true);
    rig.model.addNote();
    EXPECT_FALSE(rig.model.isPreviewing());
    EXPECT_EQ(rig.service.selected()->text, QString());
    EXPECT_EQ(rig.service.selectedID(), rig.service.notes().last().id);
}
