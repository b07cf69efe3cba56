#pragma once

#include "Platform/Contacts/AddressBook.h"

#include <QObject>
#include <QString>

#include <optional>

namespace Core {
class SettingsRules;
}

namespace Features::Palette {

class ContactDirectory;

// The switch that lets the palette search the person's contacts, and why it
// went back off. Switched on, it shows on while the address book is asked on
// the contacts queue, and goes back off when the answer forbids it. GUI
// thread.
class ContactsSettingsModel : public QObject {
    Q_OBJECT
public:
    ContactsSettingsModel(ContactDirectory& directory, Core::SettingsRules& settings, QObject* parent = nullptr);

    bool isOn() const { return m_isOn; }
    const std::optional<QString>& problem() const { return m_problem; }
    // Whether the problem comes with a way to the system's settings (a
    // refusal); a computer without an address book has nothing to open.
    bool offersSystemSettings() const { return m_offersSystemSettings; }

    // The person changed the switch.
    void apply(bool on);

    static QString notAllowedSentence() { return QStringLiteral("Tessary is not allowed to read Contacts."); }
    static QString noAddressBookSentence()
    {
        return QStringLiteral("This computer has no address book service, so there are no contacts to search.");
    }

signals:
    void changed();

private:
    void store(bool on);
    void turnBackOff(const QString& sentence, bool offersSystemSettings);
    void answered(Platform::AddressBook::Access access, int generation);

    ContactDirectory& m_directory;
    Core::SettingsRules& m_settings;
    bool m_isOn;
    std::optional<QString> m_problem;
    bool m_offersSystemSettings = false;
    // Raised by every change of the switch, so an answer to an earlier one is dropped.
    int m_generation = 0;
};

} // namespace Features::Palette
