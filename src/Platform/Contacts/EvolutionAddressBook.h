#pragma once

#include "Platform/Contacts/AddressBook.h"

#include <memory>

namespace Platform::Linux {

// The address books of Evolution Data Server, reached over the session bus.
// Without its service there are no contacts (`unavailable`); Linux asks the
// person nothing, so a reachable service means access. Change notices come
// from a view on each enabled address book, served by a glib main loop on a
// thread of its own.
class EvolutionAddressBook : public AddressBook {
    Q_OBJECT
public:
    EvolutionAddressBook();
    ~EvolutionAddressBook() override;

    Access access() override;
    void requestAccess(std::function<void(bool granted)> answered) override;
    Base::Result<QList<AddressBookEntry>> fetch() override;
    void watchForChanges() override;

private:
    struct Watch;
    std::unique_ptr<Watch> m_watch;
};

} // namespace Platform::Linux
