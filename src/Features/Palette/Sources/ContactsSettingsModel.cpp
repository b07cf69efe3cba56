#include "Features/Palette/Sources/ContactsSettingsModel.h"

#include "Core/Settings/SettingsKeys.h"
#include "Features/Palette/Sources/ContactDirectory.h"
#include "Platform/Settings/UserDefaults.h"

#include <QPointer>

namespace Features::Palette {

using Access = Platform::AddressBook::Access;

ContactsSettingsModel::ContactsSettingsModel(ContactDirectory& directory, Platform::UserDefaults& store, QObject* parent)
    : QObject(parent)
    , m_directory(directory)
    , m_store(store)
    , m_isOn(store.boolean(Core::SettingsKeys::paletteSearchesContacts))
{
}

void ContactsSettingsModel::apply(bool on)
{
    m_problem.reset();
    m_offersSystemSettings = false;
    m_isOn = on;
    if (!on) {
        store(false);
        m_directory.forget();
        emit changed();
        return;
    }
    switch (m_directory.access()) {
    case Access::restricted:
    case Access::denied: turnBackOff(notAllowedSentence(), true); break;
    case Access::unavailable: turnBackOff(noAddressBookSentence(), false); break;
    case Access::authorized: store(true); break;
    case Access::notDetermined: {
        // The switch shows on while the question is open; nothing is stored yet.
        const QPointer<ContactsSettingsModel> self(this);
        m_directory.requestAccess([self](bool granted) {
            if (!self)
                return;
            if (granted)
                self->store(true);
            else
                self->turnBackOff(notAllowedSentence(), true);
            emit self->changed();
        });
        break;
    }
    }
    emit changed();
}

void ContactsSettingsModel::store(bool on)
{
    m_store.setObject(Core::SettingsKeys::paletteSearchesContacts, on);
}

void ContactsSettingsModel::turnBackOff(const QString& sentence, bool offersSystemSettings)
{
    store(false);
    m_isOn = false;
    m_problem = sentence;
    m_offersSystemSettings = offersSystemSettings;
}

} // namespace Features::Palette
