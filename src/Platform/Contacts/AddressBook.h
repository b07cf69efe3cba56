#pragma once

#include "Base/Result.h"
#include "Platform/Contacts/AddressBookEntry.h"

#include <QList>
#include <QObject>

#include <functional>

namespace Platform {

// The person's address books.
class AddressBook : public QObject {
    Q_OBJECT
public:
    // Whether contacts may be read; `unavailable` when this computer has no
    // address-book service at all.
    enum class Access { notDetermined, restricted, denied, authorized, unavailable };

    using QObject::QObject;

    // Never prompts; may wait on the address-book service, so callers ask
    // from a worker thread.
    virtual Access access() = 0;
    // Asks for access where the system asks the person; `answered` runs on
    // any thread with whether access was granted.
    virtual void requestAccess(std::function<void(bool granted)> answered) = 0;
    // Every contact of every enabled address book. Blocks: call it from a
    // worker thread.
    virtual Base::Result<QList<AddressBookEntry>> fetch() = 0;
    // From now on `changed` follows every change of the contacts. GUI
    // thread, and waits on nothing; a second call does nothing.
    virtual void watchForChanges() = 0;

signals:
    // The contacts changed; on the GUI thread.
    void changed();
};

} // namespace Platform
