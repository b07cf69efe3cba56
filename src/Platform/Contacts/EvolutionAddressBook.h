#pragma once

#include "Platform/Contacts/AddressBook.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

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

    // A contact as the address book hands it over, a vCard, as an entry of
    // the book `bookId`; nothing without the library.
    static std::optional<AddressBookEntry> entryOfVcard(const QByteArray& vcard, const QString& bookId);

private:
    struct Watch;
    std::unique_ptr<Watch> m_watch;
};

} // namespace Platform::Linux
