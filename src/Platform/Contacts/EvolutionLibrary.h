#pragma once

#include "Platform/System/LoadedLibrary.h"

// glib names a struct member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <libebook/libebook.h>
#pragma pop_macro("signals")

namespace Platform::Linux {

// The address-book functions of Evolution Data Server, looked up when the
// address books are first read: the library and the dozen it pulls in are
// loaded then, not at every launch of an app that mostly never asks.
struct EvolutionLibrary {
    LoadedLibrary::Function<&e_book_query_any_field_contains> bookQueryAnyFieldContains;
    LoadedLibrary::Function<&e_book_query_to_string> bookQueryToString;
    LoadedLibrary::Function<&e_book_query_unref> bookQueryUnref;
    LoadedLibrary::Function<&e_source_registry_new_sync> sourceRegistryNewSync;
    LoadedLibrary::Function<&e_source_registry_list_enabled> sourceRegistryListEnabled;
    LoadedLibrary::Function<&e_source_get_uid> sourceGetUid;
    LoadedLibrary::Function<&e_book_client_connect_sync> bookClientConnectSync;
    LoadedLibrary::Function<&e_book_client_get_contacts_sync> bookClientGetContactsSync;
    LoadedLibrary::Function<&e_book_client_get_view_sync> bookClientGetViewSync;
    LoadedLibrary::Function<&e_book_client_view_get_type> bookClientViewGetType;
    LoadedLibrary::Function<&e_book_client_view_set_flags> bookClientViewSetFlags;
    LoadedLibrary::Function<&e_book_client_view_start> bookClientViewStart;
    LoadedLibrary::Function<&e_book_client_view_stop> bookClientViewStop;
    LoadedLibrary::Function<&e_contact_new_from_vcard> contactNewFromVcard;
    LoadedLibrary::Function<&e_contact_get_const> contactGetConst;
    LoadedLibrary::Function<&e_contact_get_attributes> contactGetAttributes;
    LoadedLibrary::Function<&e_vcard_attribute_get_value> vcardAttributeGetValue;
    LoadedLibrary::Function<&e_vcard_attribute_free> vcardAttributeFree;

    // Loaded once and kept; nothing when the library is not installed or
    // lacks one of the functions.
    static const EvolutionLibrary* load();
};

} // namespace Platform::Linux
