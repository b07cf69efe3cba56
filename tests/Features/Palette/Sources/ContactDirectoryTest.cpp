#include "Features/Palette/Sources/ContactDirectory.h"
#include "Platform/Contacts/Fake/FakeAddressBook.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/Eventually.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

using Access = Platform::AddressBook::Access;
using Features::Palette::ContactCard;
using Features::Palette::ContactDirectory;
using Platform::AddressBookEntry;

namespace {

const AddressBookEntry adaEntry{QStringLiteral("b/1"), QStringLiteral("Ada Lovelace"), QString(),
                           {QStringLiteral("ada@example.org"), QStringLiteral("ada@work.example")}, {}};

class ContactDirectoryTest : public testing::Test {
protected:
    ContactDirectoryTest() { source.setEntries({adaEntry}); }

    // The callback may run before `load` returns.
    void loadInto(std::optional<QList<ContactCard>>& into) { directory.load([&into](const QList<ContactCard>& cards) { into = cards; }); }

    Platform::Fake::FakeAddressBook source;
    ContactDirectory directory{source};
};

} // namespace

TEST(ContactCard, NeedsANameAndSomethingToReachThePersonBy)
{
    const struct {
        AddressBookEntry entry;
        std::optional<ContactCard> card;
    } cases[] = {
        {adaEntry, ContactCard{QStringLiteral("b/1"), QStringLiteral("Ada Lovelace"), std::nullopt, adaEntry.emails, {}}},
        {{QStringLiteral("2"), QStringLiteral("Only A Name"), QString(), {}, {}}, std::nullopt},
        {{QStringLiteral("3"), QString(), QStringLiteral("Acme"), {}, {QStringLiteral("+44 20 0000 0000")}},
         ContactCard{QStringLiteral("3"), QStringLiteral("Acme"), QStringLiteral("Acme"), {}, {QStringLiteral("+44 20 0000 0000")}}},
        {{QStringLiteral("4"), QStringLiteral("  "), QString(), {QStringLiteral("x@example.org")}, {}}, std::nullopt},
        {{QStringLiteral("5"), QString(), QString(), {}, {}}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContactCard::from(c.entry), c.card) << c.entry.id.toStdString();
}

TEST_F(ContactDirectoryTest, LoadsDuringOneReadShareItAndLaterLoadsUseTheCache)
{
    std::vector<int> order;
    QList<ContactCard> first;
    QList<ContactCard> second;
    directory.load([&](const QList<ContactCard>& cards) { order.push_back(1); first = cards; });
    directory.load([&](const QList<ContactCard>& cards) { order.push_back(2); second = cards; });
    ASSERT_TRUE(eventually([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(first.size(), 1);
    EXPECT_EQ(first, second);
    EXPECT_EQ(source.fetchCount(), 1);
    EXPECT_EQ(source.watchCalls, 1);

    std::optional<QList<ContactCard>> cached;
    loadInto(cached);
    ASSERT_TRUE(cached) << "a cached list is handed out before load returns";
    EXPECT_EQ(*cached, first);
    EXPECT_EQ(source.fetchCount(), 1);
}

TEST_F(ContactDirectoryTest, AChangeDuringAReadKeepsItsResultOutOfTheCache)
{
    std::optional<QList<ContactCard>> received;
    loadInto(received);
    source.announceChange();
    ASSERT_TRUE(eventually([&] { return received.has_value(); }));
    EXPECT_EQ(received->size(), 1);
    EXPECT_FALSE(directory.cards());

    const int generation = directory.generation();
    received.reset();
    loadInto(received);
    ASSERT_TRUE(eventually([&] { return received.has_value(); }));
    EXPECT_EQ(source.fetchCount(), 2);
    EXPECT_EQ(directory.generation(), generation + 1);
    EXPECT_TRUE(directory.cards());
}

TEST_F(ContactDirectoryTest, WithoutAccessAnswersEmptyAndWatchesNothing)
{
    for (const Access access : {Access::denied, Access::restricted, Access::notDetermined, Access::unavailable}) {
        source.currentAccess = access;
        std::optional<QList<ContactCard>> received;
        loadInto(received);
        ASSERT_TRUE(eventually([&] { return received.has_value(); }));
        EXPECT_TRUE(received->isEmpty());
        EXPECT_EQ(directory.lastAccess(), access);
    }
    EXPECT_EQ(source.fetchCount(), 0);
    EXPECT_EQ(source.watchCalls, 0);
    EXPECT_FALSE(directory.cards());
}

// A failure is handed out as an empty list but never kept, so a passing
// fault does not hide the contacts for the rest of the session.
TEST_F(ContactDirectoryTest, AFailedReadIsNotKept)
{
    source.setFailure(QStringLiteral("The address book is busy."));
    std::optional<QList<ContactCard>> received;
    loadInto(received);
    ASSERT_TRUE(eventually([&] { return received.has_value(); }));
    EXPECT_TRUE(received->isEmpty());
    EXPECT_FALSE(directory.cards());

    source.setFailure(QString());
    received.reset();
    loadInto(received);
    ASSERT_TRUE(eventually([&] { return received.has_value(); }));
    EXPECT_EQ(received->size(), 1);
    EXPECT_EQ(source.fetchCount(), 2);
}

TEST_F(ContactDirectoryTest, ForgettingDropsTheCacheAndAnyReadInFlight)
{
    std::optional<QList<ContactCard>> received;
    loadInto(received);
    ASSERT_TRUE(eventually([&] { return received.has_value(); }));
    ASSERT_TRUE(directory.cards());
    directory.forget();
    EXPECT_FALSE(directory.cards());

    received.reset();
    loadInto(received);
    directory.forget();
    ASSERT_TRUE(eventually([&] { return received.has_value(); }));
    EXPECT_FALSE(directory.cards());
}

TEST_F(ContactDirectoryTest, AnAccessAnswerArrivesLaterOnTheGuiThread)
{
    source.grantsRequests = false;
    std::optional<bool> answer;
    directory.requestAccess([&](bool granted) { answer = granted; });
    EXPECT_FALSE(answer) << "never before requestAccess returns";
    ASSERT_TRUE(eventually([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    std::optional<Access> access;
    directory.askAccess([&](Access asked) { access = asked; });
    EXPECT_FALSE(access) << "never before askAccess returns";
    ASSERT_TRUE(eventually([&] { return access.has_value(); }));
    EXPECT_EQ(*access, Access::denied);
    EXPECT_EQ(directory.lastAccess(), Access::denied);
}

// The address book's service may not answer: whether contacts may be read
// is asked with the read or on its own, and requested, never on the GUI thread.
TEST_F(ContactDirectoryTest, AccessIsAskedOffTheGuiThread)
{
    source.currentAccess = Access::unavailable;
    bool answered = false;
    directory.load([&](const QList<ContactCard>&) { answered = true; });
    ASSERT_TRUE(eventually([&] { return answered; }));
    EXPECT_EQ(directory.lastAccess(), Access::unavailable);
    int asked = 0;
    directory.askAccess([&](Access) { ++asked; });
    directory.requestAccess([&](bool) { ++asked; });
    ASSERT_TRUE(eventually([&] { return asked == 2; }));
    EXPECT_EQ(source.requestCalls, 1);
    EXPECT_EQ(source.askedOnGuiThread, 0);
}
