#pragma once

namespace Platform {

class AddressBook;

// The person's contacts.
class ContactsBackends {
public:
    virtual ~ContactsBackends() = default;

    virtual AddressBook& addressBook() = 0;
};

} // namespace Platform
