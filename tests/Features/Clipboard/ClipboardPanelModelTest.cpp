#include "Features/Clipboard/ClipboardPanelModel.h"
#include "Features/Clipboard/ClipboardRig.h"
#include "Features/Clipboard/ClipboardTransform.h"


#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Features::Clipboard;
using ClipboardTesting::ClipboardRig;

namespace {

// A history of texts, newest first, and the panel's model over it.
struct ModelRig : ClipboardRig {
    explicit ModelRig(const QStringList& newestFirst = {})
    {
        for (auto text = newestFirst.crbegin(); text != newestFirst.crend(); ++text)
            copy(*text);
        QCoreApplication::processEvents();
    }
    QString selectedText() const
    {
        const std::optional<ClipboardEntry> entry = model.selectedEntry();
        return entry ? *entry->payload.textValue() : QStringLiteral("(none)");
    }
    QStringList results() const
    {
        QStringList texts;
        for (const ClipboardEntry& entry : model.results())
            texts.append(*entry.payload.textValue());
        return texts;
    }
    ClipboardPanelModel model{service};
};

} // namespace

TEST(ClipboardPanelModel, AnEmptyHistoryHasNothingToActOn)
{
    ModelRig rig;
    EXPECT_TRUE(rig.model.results().isEmpty());
    EXPECT_EQ(rig.model.selectedIndex(), 0);
    EXPECT_FALSE(rig.model.selectedEntry());
    rig.model.moveSelection(1);
    rig.model.deleteSelection();
    rig.model.togglePinOfSelection();
    EXPECT_EQ(rig.model.selectedIndex(), 0);
    EXPECT_TRUE(rig.service.entries().isEmpty());
}

TEST(ClipboardPanelModel, MovesWithinTheRowsAndSearches)
{
    ModelRig rig({QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("alphabet")});
    rig.model.moveSelection(-1);
    EXPECT_EQ(rig.model.selectedIndex(), 0);
    rig.model.moveSelection(5);
    EXPECT_EQ(rig.selectedText(), QStringLiteral("alphabet"));

    // A new search selects the first row although the selection still matches.
    rig.model.setQuery(QStringLiteral("alp"));
    EXPECT_EQ(rig.results(), (QStringList{QStringLiteral("alpha"), QStringLiteral("alphabet")}));
    EXPECT_EQ(rig.model.selectedIndex(), 0);
    rig.model.moveSelection(1);
    rig.model.setQuery(QStringLiteral("alp"));
    EXPECT_EQ(rig.model.selectedIndex(), 1);

    // Blank searches list everything but stay as typed.
    rig.model.setQuery(QStringLiteral("   "));
    EXPECT_EQ(rig.model.query(), QStringLiteral("   "));
    EXPECT_EQ(rig.model.results().size(), 3);

    rig.model.setQuery(QStringLiteral("zzz"));
    EXPECT_TRUE(rig.model.results().isEmpty());
    EXPECT_EQ(rig.model.selectedIndex(), 0);
}

TEST(ClipboardPanelModel, DeletingKeepsTheSelectionInPlace)
{
    struct Case {
        QStringList history;
        int selected;
        QString then;
    };
    const Case cases[] = {
        {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 2, QStringLiteral("b")},
        {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 1, QStringLiteral("c")},
        {{QStringLiteral("a")}, 0, QStringLiteral("(none)")},
    };
    for (const Case& c : cases) {
        ModelRig rig(c.history);
        rig.model.setSelectedIndex(c.selected);
        rig.model.deleteSelection();
        EXPECT_EQ(rig.selectedText(), c.then);
        EXPECT_EQ(rig.service.entries().size(), c.history.size() - 1);
        EXPECT_LT(rig.model.selectedIndex(), std::max(int(rig.model.results().size()), 1));
    }
}

TEST(ClipboardPanelModel, TheSelectionFollowsItsEntryThroughHistoryChanges)
{
    ModelRig rig({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    rig.model.setSelectedIndex(1);

    // A new copy arrives while the panel is open: announced later, not now.
    rig.copy(QStringLiteral("new"));
    EXPECT_EQ(rig.model.results().size(), 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.results().first(), QStringLiteral("new"));
    EXPECT_EQ(rig.model.selectedIndex(), 2);
    EXPECT_EQ(rig.selectedText(), QStringLiteral("b"));

    rig.model.togglePinOfSelection();
    EXPECT_EQ(rig.model.selectedIndex(), 0);
    EXPECT_EQ(rig.selectedText(), QStringLiteral("b"));

    // The selected entry trimmed away: the index stays, clamped to the rows.
    rig.model.setSelectedIndex(3);
    rig.store.setObject(Features::Clipboard::ClipboardSettings::Declared::maxEntries.key, qint64(2));
    rig.service.applyEntryLimit();
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.results(), (QStringList{QStringLiteral("b"), QStringLiteral("new"), QStringLiteral("a")}));
    EXPECT_EQ(rig.model.selectedIndex(), 2);
}

TEST(ClipboardPanelModel, ResetClearsNoticesAndAlwaysRenewsTheFocus)
{
    ModelRig rig({QStringLiteral("a"), QStringLiteral("b")});
    const QUuid first = rig.model.focusToken();
    rig.model.reset();
    EXPECT_NE(rig.model.focusToken(), first);

    rig.model.setQuery(QStringLiteral("b"));
    rig.model.setNeedsAccessibilityNotice(true);
    rig.model.setFailureNotice(QStringLiteral("That could not be copied."));
    rig.model.reset();
    EXPECT_EQ(rig.model.query(), QString());
    EXPECT_EQ(rig.model.results().size(), 2);
    EXPECT_EQ(rig.model.selectedIndex(), 0);
    EXPECT_FALSE(rig.model.needsAccessibilityNotice());
    EXPECT_FALSE(rig.model.failureNotice());
}

TEST(ClipboardPanelModel, TransformsPutTheirFailureInTheFooter)
{
    ModelRig rig({QStringLiteral("done")});
    ClipboardEntry image = rig.service.entries().first();
    image.payload = Core::Payload::image(Core::StoredImage{QStringLiteral("f.png"), 10, 2, 2, QStringLiteral("f")});
    rig.model.transform(ClipboardTransform::Kind::uppercase, image);
    EXPECT_EQ(rig.model.failureNotice(), QStringLiteral("That is not text"));
    EXPECT_EQ(rig.pasteboard.text(), std::nullopt);

    const ClipboardEntry text = rig.service.entries().first();
    rig.model.transform(ClipboardTransform::Kind::lowercase, text);
    EXPECT_EQ(rig.model.failureNotice(), QStringLiteral("Nothing to change: Lowercase would leave it as it is"));
    rig.model.transform(ClipboardTransform::Kind::uppercase, text);
    EXPECT_FALSE(rig.model.failureNotice());
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("DONE"));
    EXPECT_EQ(rig.service.entries().first().payload, text.payload);
}
