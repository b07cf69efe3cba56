#include "Core/Settings/Records/HubTilePreference.h"

#include <QJsonObject>

#include <gtest/gtest.h>

using Core::HubTilePreference;

TEST(HubTilePreference, ReconcilesDroppingUnknownsAndRepeatsAndAppendingTheRest)
{
    const QList<HubTilePreference> stored{{"b", false}, {"x", true}, {"b", true}};
    EXPECT_EQ(HubTilePreference::reconciled(stored, {"a", "b"}),
              (QList<HubTilePreference>{{"b", false}, {"a", true}}));
    EXPECT_EQ(HubTilePreference::reconciled({}, {"a", "b"}), HubTilePreference::defaults({"a", "b"}));
}

TEST(HubTilePreference, DecodesOnlyWithBothKeys)
{
    EXPECT_EQ(HubTilePreference::fromJson(QJsonObject{{"id", "a"}, {"isEnabled", false}}),
              (HubTilePreference{"a", false}));
    EXPECT_EQ(HubTilePreference::fromJson(QJsonObject{{"id", "a"}}), std::nullopt);
    EXPECT_EQ(HubTilePreference::fromJson(QJsonObject{{"isEnabled", true}}), std::nullopt);
    EXPECT_EQ(HubTilePreference::fromJson(QJsonObject{{"id", 3}, {"isEnabled", true}}), std::nullopt);
}
