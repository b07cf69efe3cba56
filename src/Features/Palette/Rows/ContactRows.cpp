#include "Features/Palette/Rows/ContactRows.h"

#include "Shell/Palette/PaletteWeights.h"

#include <QUrl>

namespace Features::Palette {

std::optional<QString> ContactRows::callAddress(const QString& phone)
{
    QString kept;
    for (const QChar c : phone)
        if (c.isDigit() || c == u'+')
            kept.append(c);
    if (kept.isEmpty())
        return std::nullopt;
    return QStringLiteral("tel:") + kept;
}

QList<Shell::Action> ContactRows::rows(const QList<ContactCard>& cards, const Runs& runs)
{
    QList<Shell::Action> rows;
    for (const ContactCard& card : cards) {
        const std::optional<QString> email = card.emails.isEmpty() ? std::nullopt : std::optional(card.emails.first());
        const std::optional<QString> phone = card.phones.isEmpty() ? std::nullopt : std::optional(card.phones.first());
        const std::optional<QString> target = email ? email : phone;

        QStringList detail;
        for (const std::optional<QString>& part : {email, phone, card.organization})
            if (part && detail.size() < 2)
                detail.append(*part);
        std::optional<QString> subtitle;
        if (!detail.isEmpty()) {
            subtitle = detail.join(QStringLiteral(" · "));
            if (target)
                *subtitle += QStringLiteral("   Return copies ")
                             + (email ? QStringLiteral("the address") : QStringLiteral("the number"));
        }

        QStringList keywords{QStringLiteral("contact")};
        keywords += card.emails;
        keywords += card.phones;
        if (card.organization)
            keywords.append(*card.organization);

        const auto copying = [copy = runs.copy](const QString& text) {
            return [copy, text] {
                if (copy)
                    copy(text);
            };
        };
        QList<Shell::ActionAlternate> more;
        for (const QString& address : card.emails.mid(0, 3))
            more.append({QStringLiteral("Copy ") + address, QStringLiteral("envelope"), copying(address)});
        for (const QString& number : card.phones.mid(0, 3))
            more.append({QStringLiteral("Copy ") + number, QStringLiteral("phone"), copying(number)});
        std::optional<Shell::ActionAlternate> newEmail;
        const bool mails = runs.handles && runs.handles(QStringLiteral("mailto"));
        if (email && mails) {
            const QString address = QStringLiteral("mailto:") + QString::fromUtf8(QUrl::toPercentEncoding(*email, "@+"));
            newEmail = Shell::ActionAlternate{QStringLiteral("New Email"), QStringLiteral("square.and.pencil"),
                                              [open = runs.open, address] {
                                                  if (open)
                                                      open(address);
                                              }};
            more.append(*newEmail);
        }
        if (phone && runs.handles && runs.handles(QStringLiteral("tel")))
            if (const std::optional<QString> call = callAddress(*phone))
                more.append({QStringLiteral("Call"), QStringLiteral("phone.arrow.up.right"), [open = runs.open, call = *call] {
                                 if (open)
                                     open(call);
                             }});
        if (phone)
            more.append({QStringLiteral("Large Type the Number"), QStringLiteral("textformat.size"),
                         [large = runs.largeType, number = *phone] {
                             if (large)
                                 large(number);
                         }});

        rows.append(Shell::ActionFields{
            .id = QStringLiteral("contact.") + card.id,
            .title = card.name,
            .symbol = QStringLiteral("person.crop.circle"),
            .group = QStringLiteral("Contacts"),
            .run = target ? copying(*target) : std::function<void()>([] {}),
            .subtitle = subtitle,
            .keywords = keywords,
            .requirement = target ? std::nullopt : std::optional(QStringLiteral("No address or number on this card")),
            .isSearchOnly = true,
            .remembers = false,
            .scoreOffset = Shell::PaletteWeights::contact,
            .alternate = newEmail,
            .matchesScatteredLetters = false,
            .more = more,
            .largeText = phone,
        });
    }
    return rows;
}

std::optional<Shell::Action> ContactRows::placeholder(bool searchesContacts, bool addressBookUnavailable)
{
    if (!searchesContacts || !addressBookUnavailable)
        return std::nullopt;
    return Shell::Action(Shell::ActionFields{
        .id = QStringLiteral("contacts.access"),
        .title = QStringLiteral("Search contacts"),
        .symbol = QStringLiteral("person.crop.circle"),
        .group = QStringLiteral("Contacts"),
        .run = [] {},
        .keywords = {QStringLiteral("contacts"), QStringLiteral("people"), QStringLiteral("address book"),
                     QStringLiteral("email"), QStringLiteral("phone")},
        .requirement = noAddressBook,
        .isSearchOnly = true,
    });
}

} // namespace Features::Palette
