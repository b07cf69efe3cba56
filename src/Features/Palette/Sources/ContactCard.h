#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Platform {
struct AddressBookEntry;
}

namespace Features::Palette {

// One contact as the palette finds it.
struct ContactCard {
    QString id;
    QString name; // the full name, else the organisation; never empty
    std::optional<QString> organization;
    QStringList emails;
    QStringList phones;

    bool operator==(const ContactCard&) const = default;

    // A card for a contact with a name (or an organisation) and at least one
    // address, organisation or phone number; none for one that has only a
    // name, or nothing that names it.
    static std::optional<ContactCard> from(const Platform::AddressBookEntry& entry);
};

} // namespace Features::Palette
