#include "Shell/Settings/SettingsPaneMigration.h"

#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using Shell::SettingsPaneMigration;

namespace {

const QString oldToolsID = QStringLiteral("settings.Tools");
const QString oldPowerID = QStringLiteral("settings.Power");
const QString shelfPaneID = QStringLiteral("settings.Shelf and Scratchpad");
const QString keepAwakePaneID = QStringLiteral("settings.Keep Awake");
const QString otherActionID = QStringLiteral("clipboard.history");

// Counts writes, so a run that changes nothing can be seen to write nothing.
class WriteCountingDefaults : public Platform::Fake::FakeUserDefaults {
public:
    int writes = 0;
    void setObject(const QString& key, const Platform::SettingsValue& value) override
    {
        ++writes;
        FakeUserDefaults::setObject(key, value);
    }
};

QByteArray bindingJson(const QString& id, const QString& title)
{
    return R"({"actionID":")" + id.toUtf8() + R"(","shortcut":{"keyCode":49,"carbonModifiers":4352,"character":" "},"title":")"
           + title.toUtf8() + R"("})";
}

QJsonArray storedJsonArray(const std::optional<QByteArray>& data)
{
    return data ? QJsonDocument::fromJson(*data).array() : QJsonArray();
}

} // namespace

TEST(SettingsPaneMigration, RenamesOnlyTheExactIdsOfSplitPanes)
{
    const struct {
        QString id;
        QString expected;
    } cases[] = {
        {oldToolsID, shelfPaneID},
        {oldPowerID, keepAwakePaneID},
        {QStringLiteral("settings.tools"), QStringLiteral("settings.tools")},
        {QStringLiteral("Tools"), QStringLiteral("Tools")},
        {shelfPaneID, shelfPaneID},
        {otherActionID, otherActionID},
    };
    for (const auto& rename : cases)
        EXPECT_EQ(SettingsPaneMigration::renamedID(rename.id), rename.expected) << rename.id.toStdString();
}

TEST(SettingsPaneMigration, RenamesFavouritesHistoryBindingsAndWedges)
{
    EXPECT_EQ(SettingsPaneMigration::renamed({oldToolsID, otherActionID, shelfPaneID}), (QStringList{shelfPaneID, otherActionID}));
    EXPECT_EQ(SettingsPaneMigration::renamed({oldPowerID, oldPowerID}), (QStringList{keepAwakePaneID}));
    // No old id: nothing to write, repeats and all.
    EXPECT_EQ(SettingsPaneMigration::renamed({otherActionID, otherActionID}), std::nullopt);

    EXPECT_EQ(SettingsPaneMigration::renamedHistory({{oldPowerID, 100}, {keepAwakePaneID, 50}, {otherActionID, 7}}),
              (QMap<QString, double>{{keepAwakePaneID, 100}, {otherActionID, 7}}));
    EXPECT_EQ(SettingsPaneMigration::renamedHistory({{oldPowerID, 10}, {keepAwakePaneID, 50}}),
              (QMap<QString, double>{{keepAwakePaneID, 50}}));
    EXPECT_EQ(SettingsPaneMigration::renamedHistory({{otherActionID, 1}}), std::nullopt);

    const QJsonArray bindings = storedJsonArray("[" + bindingJson(shelfPaneID, "Earlier") + "," + bindingJson(oldToolsID, "Tools settings") + ","
                                          + bindingJson(oldPowerID, "Power settings") + "]");
    const auto renamedBindings = SettingsPaneMigration::renamedRecords(bindings, true);
    ASSERT_TRUE(renamedBindings);
    ASSERT_EQ(renamedBindings->size(), 2);
    EXPECT_EQ(renamedBindings->at(0).toObject().value("title").toString(), QStringLiteral("Earlier"));
    EXPECT_EQ(renamedBindings->at(1).toObject().value("actionID").toString(), keepAwakePaneID);
    EXPECT_EQ(renamedBindings->at(1).toObject().value("title").toString(), QStringLiteral("Keep Awake settings"));
    EXPECT_EQ(renamedBindings->at(1).toObject().value("shortcut"), bindings.at(2).toObject().value("shortcut"));

    const QJsonArray wedges = storedJsonArray(R"([{"actionID":"settings.Power","label":"Awake","title":"Power settings",)"
                                        R"("symbol":"cup","iconPath":"/i.png"},null,)"
                                        R"({"actionID":"clipboard.history","label":"C","title":"Clipboard","symbol":"doc"}])");
    const auto renamedWedges = SettingsPaneMigration::renamedRecords(wedges, false);
    ASSERT_TRUE(renamedWedges);
    ASSERT_EQ(renamedWedges->size(), 3);
    const QJsonObject first = renamedWedges->at(0).toObject();
    EXPECT_EQ(first.value("actionID").toString(), keepAwakePaneID);
    EXPECT_EQ(first.value("title").toString(), QStringLiteral("Keep Awake settings"));
    EXPECT_EQ(first.value("label").toString(), QStringLiteral("Awake"));
    EXPECT_EQ(first.value("iconPath").toString(), QStringLiteral("/i.png"));
    EXPECT_TRUE(renamedWedges->at(1).isNull());
    EXPECT_EQ(renamedWedges->at(2), wedges.at(2));
}

TEST(SettingsPaneMigration, RewritesTheStoresOnceAndLeavesWhatDoesNotDecode)
{
    WriteCountingDefaults store;
    store.setObject(QStringLiteral("favourites.ids"), Platform::SettingsValue(QStringList{oldToolsID, otherActionID, shelfPaneID}));
    const QByteArray corruptBindings = "[" + bindingJson(oldToolsID, "Tools settings") + ",{\"actionID\":";
    store.setObject(QStringLiteral("palette.actionShortcuts"), corruptBindings);
    store.setObject(QStringLiteral("palette.actionHistory"),
                    Platform::SettingsValue::Dictionary{{oldPowerID, Platform::SettingsValue(100.0)},
                                                            {keepAwakePaneID, Platform::SettingsValue(50.0)}});
    store.setObject(QStringLiteral("radial.wedges"),
                    QByteArray(R"([null,{"actionID":"settings.Tools","label":"T","title":"Tools settings","symbol":"s"}])"));
    store.writes = 0;

    EXPECT_EQ(SettingsPaneMigration::migrateStoredIDs(store),
              (QStringList{QStringLiteral("favourites"), QStringLiteral("history"), QStringLiteral("radial wedges")}));
    EXPECT_EQ(store.object(QStringLiteral("favourites.ids"))->toStringList(), (QStringList{shelfPaneID, otherActionID}));
    // Byte for byte: the shortcut store keeps what it could not read.
    EXPECT_EQ(store.data(QStringLiteral("palette.actionShortcuts")), corruptBindings);
    const auto storedHistory = store.object(QStringLiteral("palette.actionHistory"));
    ASSERT_TRUE(storedHistory);
    const auto* history = storedHistory->dictionary();
    ASSERT_TRUE(history);
    EXPECT_EQ(history->keys(), QStringList{keepAwakePaneID});
    EXPECT_EQ(history->constFind(keepAwakePaneID)->toReal(), 100.0);
    const QJsonArray wedges = storedJsonArray(store.data(QStringLiteral("radial.wedges")));
    ASSERT_EQ(wedges.size(), 2);
    EXPECT_TRUE(wedges.at(0).isNull());
    EXPECT_EQ(wedges.at(1).toObject().value("actionID").toString(), shelfPaneID);
    EXPECT_EQ(store.writes, 3);

    // Again: nothing left to rename, nothing written; absent keys stay absent.
    store.writes = 0;
    EXPECT_TRUE(SettingsPaneMigration::migrateStoredIDs(store).isEmpty());
    EXPECT_EQ(store.writes, 0);

    WriteCountingDefaults empty;
    EXPECT_TRUE(SettingsPaneMigration::migrateStoredIDs(empty).isEmpty());
    EXPECT_EQ(empty.writes, 0);
    EXPECT_FALSE(empty.object(QStringLiteral("palette.actionHistory")));
}

TEST(SettingsPaneMigration, RewrittenBindingsAreReadBackByTheirStore)
{
    WriteCountingDefaults store;
    store.setObject(QStringLiteral("palette.actionShortcuts"),
                    "[" + bindingJson(oldToolsID, "Tools settings") + "," + bindingJson(otherActionID, "Clipboard") + "]");
    EXPECT_EQ(SettingsPaneMigration::migrateStoredIDs(store), QStringList{QStringLiteral("action shortcuts")});
    const QJsonArray bindings = storedJsonArray(store.data(QStringLiteral("palette.actionShortcuts")));
    ASSERT_EQ(bindings.size(), 2);
    EXPECT_EQ(bindings.at(0).toObject().value("actionID").toString(), shelfPaneID);
    EXPECT_EQ(bindings.at(0).toObject().value("title").toString(), QStringLiteral("Shelf and Scratchpad settings"));
    EXPECT_EQ(bindings.at(0).toObject().value("shortcut").toObject().value("keyCode").toInt(), 49);
}
