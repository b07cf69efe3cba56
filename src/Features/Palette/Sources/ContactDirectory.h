#pragma once

#include "Base/Threads/QueuedWork.h"
#include "Features/Palette/Sources/ContactCard.h"
#include "Platform/Contacts/AddressBook.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

namespace Features::Palette {

// The person's contact cards for the whole application: read on the queue
// "com.tessary.contacts" at most once at a time, handed to everyone who asked
// meanwhile, kept until the address book reports a change. A read that fails
// is not kept, so the next `load` reads again. Creating it reads nothing.
// GUI thread, except the read.
class ContactDirectory : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void(const QList<ContactCard>&)>;

    explicit ContactDirectory(Platform::AddressBook& source, QObject* parent = nullptr);
    ~ContactDirectory() override;

    // Whether contacts may be read, asked on the queue, since the address
    // book's service may not answer; `answered` runs later on the GUI thread.
    void askAccess(std::function<void(Platform::AddressBook::Access)> answered);
    // The access the last read or question found.
    Platform::AddressBook::Access lastAccess() const { return m_lastAccess; }
    // The kept cards, at once; otherwise the cards once the read in flight
    // (started if none) ends, an empty list without access.
    void load(Callback callback);
    // Asked on the queue too; `answered` runs later on the GUI thread with
    // whether access was granted.
    void requestAccess(std::function<void(bool granted)> answered);
    // Drops the kept cards and discards the result of a read in flight.
    void forget();

    const std::optional<QList<ContactCard>>& cards() const { return m_cards; }
    int generation() const { return m_generation; }

private:
    void watchForChanges();
    struct Fetched {
        Platform::AddressBook::Access access = Platform::AddressBook::Access::notDetermined;
        std::optional<QList<ContactCard>> cards; // nothing when the read failed or was not allowed
        qint64 elapsedMs = 0;
    };
    void finish(const Fetched& fetched, int generation);

    Platform::AddressBook& m_source;
    std::optional<QList<ContactCard>> m_cards;
    int m_generation = 0;
    Platform::AddressBook::Access m_lastAccess = Platform::AddressBook::Access::notDetermined;
    QList<Callback> m_waiting;
    bool m_watching = false;
    bool m_connected = false;
    Base::QueuedWork m_work{QStringLiteral("com.tessary.contacts")};
};

} // namespace Features::Palette
