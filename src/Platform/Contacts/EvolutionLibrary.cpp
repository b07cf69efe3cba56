#include "Platform/Contacts/EvolutionLibrary.h"

#include "Base/Log/Log.h"
#include "Platform/System/LoadedLibrary.h"

namespace Platform::Linux {

namespace {

// The functions live in the address-book library and the data-server
// library it depends on; dlsym on the one handle searches both.
bool bindEvolution(const LoadedLibrary& library, EvolutionLibrary& functions)
{
#define TESSARY_RESOLVE(member, name) library.bind(functions.member, #name)
    return TESSARY_RESOLVE(bookQueryAnyFieldContains, e_book_query_any_field_contains) && TESSARY_RESOLVE(bookQueryToString, e_book_query_to_string)
        && TESSARY_RESOLVE(bookQueryUnref, e_book_query_unref) && TESSARY_RESOLVE(sourceRegistryNewSync, e_source_registry_new_sync)
        && TESSARY_RESOLVE(sourceRegistryListEnabled, e_source_registry_list_enabled) && TESSARY_RESOLVE(sourceGetUid, e_source_get_uid)
        && TESSARY_RESOLVE(bookClientConnectSync, e_book_client_connect_sync) && TESSARY_RESOLVE(bookClientGetContactsSync, e_book_client_get_contacts_sync)
        && TESSARY_RESOLVE(bookClientGetViewSync, e_book_client_get_view_sync) && TESSARY_RESOLVE(bookClientViewGetType, e_book_client_view_get_type)
        && TESSARY_RESOLVE(bookClientViewSetFlags, e_book_client_view_set_flags) && TESSARY_RESOLVE(bookClientViewStart, e_book_client_view_start)
        && TESSARY_RESOLVE(bookClientViewStop, e_book_client_view_stop) && TESSARY_RESOLVE(contactGetConst, e_contact_get_const)
        && TESSARY_RESOLVE(contactGetAttributes, e_contact_get_attributes) && TESSARY_RESOLVE(vcardAttributeGetValue, e_vcard_attribute_get_value)
        && TESSARY_RESOLVE(vcardAttributeFree, e_vcard_attribute_free);
#undef TESSARY_RESOLVE
}

} // namespace

const EvolutionLibrary* EvolutionLibrary::load()
{
    return LoadedLibrary::functions<EvolutionLibrary, bindEvolution>(TESSARY_EBOOK_SONAME, Base::Log::contacts());
}

} // namespace Platform::Linux
