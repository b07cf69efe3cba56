#include "FuzzTarget.h"

#include "Platform/Contacts/EvolutionAddressBook.h"

// A contact comes from an address book (a server's, synced) as a vCard.
TESSARY_FUZZ_TARGET(EvolutionContacts)
{
    // Ended where the first NUL is, as the library reads a C string.
    const QByteArray vcard = fuzzBytes(data, size);
    const auto entry = Platform::Linux::EvolutionAddressBook::entryOfVcard(vcard.left(vcard.indexOf('\0')), QStringLiteral("system"));
    if (entry && !entry->id.startsWith(QStringLiteral("system/")))
        __builtin_trap();
    return 0;
}
