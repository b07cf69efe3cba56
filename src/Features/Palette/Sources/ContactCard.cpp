#include "Features/Palette/Sources/ContactCard.h"

#include "Platform/Contacts/AddressBookEntry.h"

namespace Features::Palette {

std::optional<ContactCard> ContactCard::from(const Platform::AddressBookEntry& entry)
{
    const QString fullName = entry.fullName.trimmed();
    const QString organisation = entry.organization.trimmed();
    ContactCard card{entry.id, fullName.isEmpty() ? organisation : fullName,
                     organisation.isEmpty() ? std::nullopt : std::optional(organisation), entry.emails, entry.phones};
    if (card.name.isEmpty() || (card.emails.isEmpty() && !card.organization && card.phones.isEmpty()))
        return std::nullopt;
    return card;
}

} // namespace Features::Palette
