#include "FuzzTarget.h"

#include "Platform/Contacts/EvolutionAddressBook.h"

#ifndef TESSARY_FUZZ_REPLAY
// The library's lazy vCard parser leaks a buffer on some malformed cards:
// not ours. Its frames are found only by the slow unwinder, as the system's
// libraries keep no frame pointers.
extern "C" const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libebook-contacts-1.2.so\n";
}
#endif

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
