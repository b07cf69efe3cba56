#pragma once

#include "Features/Palette/Sources/ContactCard.h"
#include "Shell/Palette/Action.h"

#include <QList>

#include <functional>
#include <optional>

namespace Features::Palette {

// One row per contact card, and the row that says why contacts cannot be
// searched here. Return copies the first address, else the first number.
class ContactRows {
public:
    static inline const QString noAddressBook =
        QStringLiteral("No address book service (Evolution Data Server) on this computer");

    struct Runs {
        std::function<void(const QString&)> copy = {};
        std::function<void(const QString&)> largeType = {};
        // Opens a "mailto:" or "tel:" address.
        std::function<void(const QString&)> open = {};
        // Whether a program takes addresses of the scheme.
        std::function<bool(const QString& scheme)> handles = {};
    };

    static QList<Shell::Action> rows(const QList<ContactCard>& cards, const Runs& runs);
    // The digits and "+" of a phone number as a "tel:" address; none
    // without any.
    static std::optional<QString> callAddress(const QString& phone);
    // Only while contacts are searched and no address book answers here.
    static std::optional<Shell::Action> placeholder(bool searchesContacts, bool addressBookUnavailable);
};

} // namespace Features::Palette
