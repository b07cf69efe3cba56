#pragma once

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
    decltype(&e_book_query_any_field_contains) bookQueryAnyFieldContains = nullptr;
    decltype(&e_book_query_to_string) bookQueryToString = nullptr;
    decltype(&e_book_query_unref) bookQueryUnref = nullptr;
    decltype(&e_source_registry_new_sync) sourceRegistryNewSync = nullptr;
    decltype(&e_source_registry_list_enabled) sourceRegistryListEnabled = nullptr;
    decltype(&e_source_get_uid) sourceGetUid = nullptr;
    decltype(&e_book_client_connect_sync) bookClientConnectSync = nullptr;
    decltype(&e_book_client_get_contacts_sync) bookClientGetContactsSync = nullptr;
    decltype(&e_book_client_get_view_sync) bookClientGetViewSync = nullptr;
    decltype(&e_book_client_view_get_type) bookClientViewGetType = nullptr;
    decltype(&e_book_client_view_set_flags) bookClientViewSetFlags = nullptr;
    decltype(&e_book_client_view_start) bookClientViewStart = nullptr;
    decltype(&e_book_client_view_stop) bookClientViewStop = nullptr;
    decltype(&e_contact_get_const) contactGetConst = nullptr;
    decltype(&e_contact_get_attributes) contactGetAttributes = nullptr;
    decltype(&e_vcard_attribute_get_value) vcardAttributeGetValue = nullptr;
    decltype(&e_vcard_attribute_free) vcardAttributeFree = nullptr;

    // Loaded once and kept; nothing when the library is not installed or
    // lacks one of the functions.
    static const EvolutionLibrary* load();
};

} // namespace Platform::Linux
