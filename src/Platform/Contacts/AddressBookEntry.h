#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// One contact as the address book holds it, labels dropped.
struct AddressBookEntry {
    QString id;           // unique across the person's address books
    QString fullName;     // may be empty
    QString organization; // may be empty
    QStringList emails;   // stored order
    QStringList phones;   // stored order

    bool operator==(const AddressBookEntry&) const = default;
};

} // namespace Platform
