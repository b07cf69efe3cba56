#include "Platform/Contacts/EvolutionLibrary.h"

#include "Base/Log/Log.h"

namespace Platform::Linux {

// The functions live in the address-book library and the data-server library
// it depends on; dlsym on the one handle searches both.
const EvolutionLibrary* EvolutionLibrary::load()
{
    return LoadedLibrary::functions<EvolutionLibrary>(TESSARY_EBOOK_SONAME, Base::Log::contacts());
}

} // namespace Platform::Linux
