#include "Core/Settings/SettingsRules.h"
#include "Features/Shelf/ShelfModel.h"
#include "Features/Shelf/ShelfService.h"
#include "Features/Shelf/ShelfSettings.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using Features::Shelf::ShelfIncoming;
using Features::Shelf::ShelfItem;
using Features::Shelf::ShelfModel;
using Features::Shelf::ShelfSelection;
using Features::Shelf::ShelfService;
using Features::Shelf::ShelfSettings;

namespace {

// A model over a shelf of its own, with what it opens written down.
struct ShelfModelRig {
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults store;
    Core::SettingsRules settings{store};
    Platform::Fake::FakePasteboard pasteboard;
    ShelfService service{folder.path(), settings};
    std::unique_ptr<ShelfModel> model;
    QStringList opened;
    int emptied = 0;

    ShelfModel& make()
    {
        model = std::make_unique<ShelfModel>(service, settings, pasteboard);
        model->setActions({
            [this](const QUrl& address) { opened.append(QStringLiteral("link ") + address.toString()); },
            [this](const QString& path) { opened.append(QStringLiteral("file ") + path); },
            [this](const QString& path) { opened.append(QStringLiteral("preview ") + path); },
            [this](const QStringList& paths) { opened.append(QStringLiteral("share ") + paths.join(u',')); },
        });
        model->onEmptied = [this] { ++emptied; };
        return *model;
    }
    const ShelfItem& at(int index) const { return service.items().at(index); }
};

} // namespace

TEST(ShelfModel, TheSelectionFollowsClicksAndTheShelf)
{
    ShelfModelRig rig;
    rig.service.add({ShelfIncoming::text("a"), ShelfIncoming::text("b"), ShelfIncoming::text("c"), ShelfIncoming::text("d")});
    ShelfModel& model = rig.make();
    const ShelfItem a = rig.at(0), b = rig.at(1), c = rig.at(2), d = rig.at(3);

    model.click(b, false, false);
    model.click(d, true, true);
    EXPECT_EQ(model.selection(), (ShelfSelection{{b.id, d.id}, d.id})) << "Command wins over Shift";
    EXPECT_EQ(model.actedOn(d), (QList<ShelfItem>{b, d}));
    EXPECT_EQ(model.actedOn(a), QList<ShelfItem>{a});
    EXPECT_EQ(model.shareTargets(), (QList<ShelfItem>{b, d}));

    rig.service.remove({d.id});
    EXPECT_EQ(model.selection(), (ShelfSelection{{b.id}, std::nullopt}));
    model.click(c, false, true);
    EXPECT_EQ(model.selection(), (ShelfSelection{{c.id}, c.id}));
    model.setSelection({});
    EXPECT_EQ(model.shareTargets(), rig.service.items());
}

TEST(ShelfModel, EmptyingCallsTheHookOncePerChangeToEmpty)
{
    ShelfModelRig rig;
    rig.make();
    EXPECT_EQ(rig.emptied, 0) << "a shelf empty when the model is made is no change";
    rig.service.add({ShelfIncoming::text("a"), ShelfIncoming::text("b")});
    rig.service.remove({rig.at(0).id});
    EXPECT_EQ(rig.emptied, 0);
    rig.service.remove({rig.at(0).id});
    EXPECT_EQ(rig.emptied, 1);
    rig.service.add({ShelfIncoming::text("c")});
    rig.service.clear();
    EXPECT_EQ(rig.emptied, 2);
}

TEST(ShelfModel, OpeningCopyingAndSharingGoByKind)
{
    ShelfModelRig rig;
    rig.service.add({ShelfIncoming::file("/home/ann/a.pdf"), ShelfIncoming::text("https://example.org/x"),
                     ShelfIncoming::text("note")});
    ShelfModel& model = rig.make();
    model.open(rig.at(0));
    model.open(rig.at(1));
    EXPECT_EQ(rig.opened, (QStringList{"file /home/ann/a.pdf", "link https://example.org/x"}));
    model.open(rig.at(2));
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("note")) << "a text is copied, not opened";

    const ShelfItem image{QUuid::createUuid(), Core::Payload::image({"Image 0123456789ab.png", 1, 1, 1, QString(64, u'0')}), {}};
    model.open(image);
    EXPECT_EQ(rig.opened.last(), QStringLiteral("preview ") + rig.service.images().directory() + "/Image 0123456789ab.png");

    rig.opened.clear();
    model.share(rig.service.items());
    model.share({rig.at(2)});
    EXPECT_EQ(rig.opened, QStringList{"share /home/ann/a.pdf"}) << "a text has no file to share";

    model.copy({});
    EXPECT_FALSE(rig.pasteboard.text());
    model.copy({rig.at(0), rig.at(2)});
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("note"));
    EXPECT_EQ(rig.pasteboard.data(QStringLiteral("text/uri-list")), QByteArray("file:///home/ann/a.pdf\r\n"));
}

TEST(ShelfModel, PinningIsSavedAtOnce)
{
    ShelfModelRig rig;
    rig.settings.write(ShelfSettings::pinned, true);
    ShelfModel& model = rig.make();
    EXPECT_TRUE(model.isPinned());
    model.setPinned(false);
    EXPECT_FALSE(rig.settings.read(ShelfSettings::pinned));
}
