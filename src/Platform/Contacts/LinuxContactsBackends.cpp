#include "Platform/Contacts/LinuxContactsBackends.h"

#include "Platform/Contacts/EvolutionAddressBook.h"

namespace Platform::Linux {

LinuxContactsBackends::LinuxContactsBackends() = default;

LinuxContactsBackends::~LinuxContactsBackends() = default;

AddressBook& LinuxContactsBackends::addressBook()
{
    return m_addressBook.get();
}

} // namespace Platform::Linux
