#include "Features/Palette/Sources/ContactsSettingsModel.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/Palette/PaletteSettings.h"
#include "Features/Palette/Sources/ContactDirectory.h"

#include <QPointer>

namespace Features::Palette {

using Access = Platform::AddressBook::Access;

ContactsSettingsModel::ContactsSettingsModel(ContactDirectory& directory, Core::SettingsRules& settings, QObject* parent)
    : QObject(parent)
    , m_directory(directory)
    , m_settings(settings)
    , m_isOn(settings.read(PaletteSettings::searchesContacts))
{
}

void ContactsSettingsModel::apply(bool on)
{
    m_problem.reset();
    m_offersSystemSettings = false;
    m_isOn = on;
    const int generation = ++m_generation;
    if (!on) {
        store(false);
        m_directory.forget();
    } else {
        const QPointer<ContactsSettingsModel> self(this);
        m_directory.askAccess([self, generation](Access access) {
            if (self)
                self->answered(access, generation);
        });
    }
    emit changed();
}

void ContactsSettingsModel::answered(Access access, int generation)
{
    if (generation != m_generation)
        return;
    switch (access) {
    case Access::restricted:
    case Access::denied: turnBackOff(notAllowedSentence(), true); break;
    case Access::unavailable: turnBackOff(noAddressBookSentence(), false); break;
    case Access::authorized: store(true); break;
    case Access::notDetermined: {
        // The switch stays on while the question is open; nothing is stored yet.
        const QPointer<ContactsSettingsModel> self(this);
        m_directory.requestAccess([self, generation](bool granted) {
            if (!self || generation != self->m_generation)
                return;
            if (granted)
                self->store(true);
            else
                self->turnBackOff(notAllowedSentence(), true);
            emit self->changed();
        });
        return;
    }
    }
    emit changed();
}

void ContactsSettingsModel::store(bool on)
{
    m_settings.write(PaletteSettings::searchesContacts, on);
}

void ContactsSettingsModel::turnBackOff(const QString& sentence, bool offersSystemSettings)
{
    store(false);
    m_isOn = false;
    m_problem = sentence;
    m_offersSystemSettings = offersSystemSettings;
}

} // namespace Features::Palette
