#include "Platform/Contacts/EvolutionAddressBook.h"

#include <gtest/gtest.h>

// A contact as an address book hands it over: the fields kept, each list in
// its stored order, empty values left out.
TEST(EvolutionContactEntry, ReadsAVcardsFieldsInTheirOrder)
{
    const QByteArray vcard = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:pas-id-5F1A\r\nFN:Ada Lovelace\r\nORG:Analytical Engines\r\n"
                             "EMAIL;TYPE=WORK:ada@example.org\r\nEMAIL:\r\nEMAIL;TYPE=HOME:ada.home@example.org\r\n"
                             "TEL;TYPE=CELL:+44 20 7946 0958\r\nEND:VCARD\r\n";
    const auto entry = Platform::Linux::EvolutionAddressBook::entryOfVcard(vcard, QStringLiteral("system"));
    if (!entry)
        GTEST_SKIP() << "The address-book library is not installed here";
    EXPECT_EQ(*entry, (Platform::AddressBookEntry{QStringLiteral("system/pas-id-5F1A"), QStringLiteral("Ada Lovelace"),
                                                  QStringLiteral("Analytical Engines"),
                                                  {QStringLiteral("ada@example.org"), QStringLiteral("ada.home@example.org")},
                                                  {QStringLiteral("+44 20 7946 0958")}}));
}
