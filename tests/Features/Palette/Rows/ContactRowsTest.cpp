#include "Features/Palette/Rows/ContactRows.h"

#include <gtest/gtest.h>

using Features::Palette::ContactCard;
using Features::Palette::ContactRows;

namespace {

QStringList contactVerbTitles(const Shell::Action& row)
{
    QStringList titles;
    for (const Shell::ActionAlternate& verb : row.more())
        titles.append(verb.title);
    return titles;
}

} // namespace

TEST(ContactRows, VerbsFollowTheCardAndWhatThisComputerCanOpen)
{
    const ContactCard many{QStringLiteral("a1"), QStringLiteral("Ada"), QStringLiteral("Engines Ltd"),
                           {QStringLiteral("a@x.org"), QStringLiteral("b@x.org"), QStringLiteral("c@x.org"),
                            QStringLiteral("d@x.org")},
                           {}};
    const ContactCard phoneOnly{QStringLiteral("b2"), QStringLiteral("Bob"), QStringLiteral("Bakery"), {},
                                {QStringLiteral("(030) 12-34 ext. 5")}};
    const ContactCard nothing{QStringLiteral("c3"), QStringLiteral("Cy"), QStringLiteral("Co"), {}, {}};
    QStringList opened;
    QStringList schemes{QStringLiteral("mailto"), QStringLiteral("tel")};
    ContactRows::Runs runs{
        .open = [&opened](const QString& address) { opened.append(address); },
        .handles = [&schemes](const QString& scheme) { return schemes.contains(scheme); },
    };
    QList<Shell::Action> rows = ContactRows::rows({many, phoneOnly, nothing}, runs);
    ASSERT_EQ(rows.size(), 3);

    // Four emails: three copy verbs, all four keywords.
    EXPECT_EQ(contactVerbTitles(rows.at(0)), (QStringList{QStringLiteral("Copy a@x.org"), QStringLiteral("Copy b@x.org"),
                                                         QStringLiteral("Copy c@x.org"), QStringLiteral("New Email")}));
    EXPECT_TRUE(rows.at(0).keywords().contains(QStringLiteral("d@x.org")));
    EXPECT_EQ(rows.at(0).subtitle(), QStringLiteral("a@x.org · Engines Ltd   Return copies the address"));
    ASSERT_TRUE(rows.at(0).alternate());
    rows.at(0).alternate()->run();
    EXPECT_EQ(opened, QStringList{QStringLiteral("mailto:a@x.org")});

    // A bracketed number keeps only its digits for the call.
    EXPECT_EQ(rows.at(1).subtitle(), QStringLiteral("(030) 12-34 ext. 5 · Bakery   Return copies the number"));
    EXPECT_EQ(contactVerbTitles(rows.at(1)), (QStringList{QStringLiteral("Copy (030) 12-34 ext. 5"), QStringLiteral("Call"),
                                                         QStringLiteral("Large Type the Number")}));
    rows.at(1).more().at(1).run();
    EXPECT_EQ(opened.last(), QStringLiteral("tel:03012345"));
    EXPECT_FALSE(rows.at(1).alternate());
    EXPECT_EQ(rows.at(2).requirement(), QStringLiteral("No address or number on this card"));

    // Without programs for mail or calls those verbs are left out.
    schemes.clear();
    rows = ContactRows::rows({many, phoneOnly}, runs);
    EXPECT_FALSE(contactVerbTitles(rows.at(0)).contains(QStringLiteral("New Email")));
    EXPECT_FALSE(contactVerbTitles(rows.at(1)).contains(QStringLiteral("Call")));
    EXPECT_FALSE(ContactRows::callAddress(QStringLiteral("ext. -")));
    EXPECT_EQ(ContactRows::callAddress(QStringLiteral("+44 (20) 7946-0018")), QStringLiteral("tel:+442079460018"));

    // The placeholder only where no address book answers and contacts are searched.
    EXPECT_EQ(ContactRows::placeholder(true, true)->requirement(), ContactRows::noAddressBook);
    EXPECT_FALSE(ContactRows::placeholder(false, true));
    EXPECT_FALSE(ContactRows::placeholder(true, false));
}
