#pragma once

#include "Platform/Contacts/ContactsBackends.h"
#include "Platform/Contacts/Fake/FakeAddressBook.h"

namespace Platform::Fake {

class FakeContactsBackends : public ContactsBackends {
public:
    FakeAddressBook& addressBook() override { return m_addressBook; }

private:
    FakeAddressBook m_addressBook;
};

} // namespace Platform::Fake
