#include "Core/Settings/SettingsRules.h"
#include "Features/Palette/Sources/ContactDirectory.h"
#include "Features/Palette/Sources/ContactsSettingsModel.h"
#include "Platform/Contacts/Fake/FakeAddressBook.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"

#include <gtest/gtest.h>

using Access = Platform::AddressBook::Access;
using Features::Palette::ContactsSettingsModel;

namespace {

class ContactsSettingsModelTest : public testing::Test {
protected:
    std::optional<bool> stored() const
    {
        const auto value = store.object(QStringLiteral("palette.searchesContacts"));
        return value ? value->toBoolean() : std::nullopt;
    }

    Platform::Fake::FakeAddressBook source;
    Features::Palette::ContactDirectory directory{source};
    Platform::Fake::FakeUserDefaults store;
    Core::SettingsRules rules{store};
};

} // namespace

// Access is asked on the contacts queue, since the address book's service
// may not answer; the switch shows on meanwhile.
TEST_F(ContactsSettingsModelTest, StartsOffAndTurnsOnWhenAccessWasGranted)
{
    ContactsSettingsModel model(directory, rules);
    EXPECT_FALSE(model.isOn());
    EXPECT_FALSE(model.problem());
    model.apply(true);
    EXPECT_TRUE(model.isOn());
    ASSERT_TRUE(eventually([&] { return stored() == true; }));
    EXPECT_TRUE(model.isOn());
    EXPECT_EQ(source.requestCalls, 0);
    EXPECT_EQ(source.askedOnGuiThread, 0);
    EXPECT_TRUE(ContactsSettingsModel(directory, rules).isOn());
}

TEST_F(ContactsSettingsModelTest, GoesBackOffWithASentenceWhenContactsCannotBeRead)
{
    const struct {
        Access access;
        QString sentence;
        bool offersSystemSettings;
    } cases[] = {
        {Access::denied, QStringLiteral("Tessary is not allowed to read Contacts."), true},
        {Access::restricted, QStringLiteral("Tessary is not allowed to read Contacts."), true},
        {Access::unavailable, ContactsSettingsModel::noAddressBookSentence(), false},
    };
    for (const auto& c : cases) {
        source.currentAccess = c.access;
        ContactsSettingsModel model(directory, rules);
        model.apply(true);
        EXPECT_TRUE(model.isOn()) << "on while access is asked";
        ASSERT_TRUE(eventually([&] { return !model.isOn(); }));
        EXPECT_EQ(model.problem(), c.sentence);
        EXPECT_EQ(model.offersSystemSettings(), c.offersSystemSettings);
        EXPECT_EQ(stored(), false);
    }
}

TEST_F(ContactsSettingsModelTest, AsksWhenNeverAskedAndStoresOnlyTheAnswer)
{
    for (const bool grant : {true, false}) {
        source.currentAccess = Access::notDetermined;
        source.grantsRequests = grant;
        store.removeObject(QStringLiteral("palette.searchesContacts"));
        ContactsSettingsModel model(directory, rules);
        model.apply(true);
        EXPECT_TRUE(model.isOn()) << "on while the question is open";
        EXPECT_FALSE(stored());
        ASSERT_TRUE(eventually([&] { return stored().has_value(); }));
        EXPECT_EQ(stored(), grant);
        EXPECT_EQ(model.isOn(), grant);
        EXPECT_EQ(model.problem().has_value(), !grant);
    }
    EXPECT_EQ(source.askedOnGuiThread, 0);
}

// Switched off before the address book answered, the switch stays off.
TEST_F(ContactsSettingsModelTest, AnAnswerToASwitchSinceChangedIsDropped)
{
    source.currentAccess = Access::denied;
    ContactsSettingsModel model(directory, rules);
    model.apply(true);
    model.apply(false);
    bool answered = false;
    directory.askAccess([&](Access) { answered = true; });
    ASSERT_TRUE(eventually([&] { return answered; }));
    EXPECT_FALSE(model.isOn());
    EXPECT_FALSE(model.problem());
}

TEST_F(ContactsSettingsModelTest, TurningOffClearsTheSentenceAndForgetsTheContacts)
{
    source.setEntries({{QStringLiteral("1"), QStringLiteral("Ada"), QString(), {QStringLiteral("ada@example.org")}, {}}});
    bool loaded = false;
    directory.load([&](const auto&) { loaded = true; });
    ASSERT_TRUE(eventually([&] { return loaded; }));
    ASSERT_TRUE(directory.cards());

    source.currentAccess = Access::denied;
    ContactsSettingsModel model(directory, rules);
    model.apply(true);
    ASSERT_TRUE(eventually([&] { return model.problem().has_value(); }));
    const int generation = directory.generation();
    model.apply(false);
    EXPECT_FALSE(model.problem());
    EXPECT_EQ(stored(), false);
    EXPECT_FALSE(directory.cards());
    EXPECT_EQ(directory.generation(), generation + 1);
}
