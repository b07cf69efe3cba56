#include "Features/Windows/WindowsSettings.h"

#include "Core/Settings/Defaults.h"
#include "Core/Settings/SettingsRules.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace Features::Windows;

namespace {

WindowLayout layoutNamed(const QString& name)
{
    return {QUuid::createUuid(),
            name,
            {{QStringLiteral("firefox-esr.desktop"), QStringLiteral("Firefox"), WindowPosition::leftHalf},
             {QStringLiteral("thunderbird.desktop"), QStringLiteral("Thunderbird"), WindowPosition::maximise}}};
}

class WindowLayoutStoreTest : public ::testing::Test {
protected:
    Platform::Fake::FakeUserDefaults store;
    Core::Defaults defaults{store};
    Core::SettingsRules& rules = defaults.rules();
};

TEST(WindowLayoutTest, SummaryNamesEachAppAndItsPlace)
{
    EXPECT_EQ(layoutNamed("Work").summary(), QStringLiteral("Firefox left half, Thunderbird fill the screen"));
    const WindowLayout empty{QUuid::createUuid(), QStringLiteral("Empty"), {}};
    EXPECT_EQ(empty.summary(), QStringLiteral("Nothing captured"));
}

TEST(WindowLayoutTest, IdIsStoredUpperCase)
{
    const WindowLayout layout = layoutNamed("Work");
    const QString id = layout.toJson().value(QStringLiteral("id")).toString();
    EXPECT_EQ(id.size(), 36);
    EXPECT_EQ(id, id.toUpper());
}

TEST(WindowLayoutTest, ANameOrSlotsOfAnotherKindDoNotRead)
{
    for (const char* stored : {R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":7,"slots":[]})",
                               R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"Old","slots":{}})"})
        EXPECT_FALSE(WindowLayout::fromJson(QJsonDocument::fromJson(stored).object())) << stored;
}

TEST_F(WindowLayoutStoreTest, RoundTripKeepsTheFirstTwelveInOrder)
{
    QList<WindowLayout> layouts;
    for (int number = 1; number <= 13; ++number)
        layouts.append(layoutNamed(QStringLiteral("Layout %1").arg(number)));
    rules.write(WindowsSettings::layouts, layouts);
    const QList<WindowLayout> read = rules.read(WindowsSettings::layouts);
    ASSERT_EQ(read.size(), 12);
    EXPECT_EQ(read, layouts.first(12));
}

TEST_F(WindowLayoutStoreTest, AnUnknownPositionReadsAsNoneAndIsKeptAsideOnSave)
{
    const QByteArray stored = QByteArrayLiteral(
        R"([{"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","name":"Old","slots":[)"
        R"({"bundleID":"a.desktop","appName":"A","position":"leftHalf"},)"
        R"({"bundleID":"b.desktop","appName":"B","position":"middle"}]}])");
    rules.setData(WindowsSettings::layouts.key, stored);
    EXPECT_TRUE(rules.read(WindowsSettings::layouts).isEmpty());
    EXPECT_EQ(rules.object(WindowsSettings::layouts.key)->toData(), stored);

    rules.write(WindowsSettings::layouts, {layoutNamed("New")});
    EXPECT_EQ(rules.read(WindowsSettings::layouts).size(), 1);
    EXPECT_EQ(rules.object(QStringLiteral("windows.layouts.unreadable"))->toData(), stored);
    // A readable list being replaced is not kept aside.
    rules.write(WindowsSettings::layouts, {});
    EXPECT_FALSE(rules.object(QStringLiteral("windows.layouts.unreadable-2")));
}

} // namespace
