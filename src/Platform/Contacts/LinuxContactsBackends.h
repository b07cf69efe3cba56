#pragma once

#include "Platform/Contacts/ContactsBackends.h"
#include "Platform/LazyBackend.h"

namespace Platform::Linux {

class EvolutionAddressBook;

// The address books of Evolution Data Server, made on first use.
class LinuxContactsBackends : public ContactsBackends {
public:
    LinuxContactsBackends();
    ~LinuxContactsBackends() override;

    AddressBook& addressBook() override;

private:
    LazyBackend<EvolutionAddressBook> m_addressBook;
};

} // namespace Platform::Linux
