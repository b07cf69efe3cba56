#include "Features/Palette/Sources/ContactDirectory.h"

#include "Base/Log/Log.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QPointer>

namespace Features::Palette {

ContactDirectory::ContactDirectory(Platform::AddressBook& source, QObject* parent)
    : QObject(parent)
    , m_source(source)
{
}

ContactDirectory::~ContactDirectory() = default;

void ContactDirectory::load(Callback callback)
{
    if (m_cards) {
        callback(*m_cards);
        return;
    }
    m_waiting.append(std::move(callback));
    if (m_waiting.size() > 1)
        return;
    // Connected before the read, so a change meanwhile keeps its result out.
    if (!m_connected) {
        m_connected = true;
        connect(&m_source, &Platform::AddressBook::changed, this, &ContactDirectory::forget);
    }
    const int generation = ++m_generation;
    m_work.run(
        [source = &m_source] {
            QElapsedTimer clock;
            clock.start();
            const Platform::AddressBook::Access access = source->access();
            if (access != Platform::AddressBook::Access::authorized)
                return Fetched{access, std::nullopt, clock.elapsed()};
            const auto fetched = source->fetch();
            std::optional<QList<ContactCard>> read;
            if (fetched) {
                read.emplace();
                for (const Platform::AddressBookEntry& entry : *fetched) {
                    if (auto card = ContactCard::from(entry))
                        read->append(std::move(*card));
                }
            } else {
                Base::Log::contacts().error("Contacts could not be read: {}", Base::priv(fetched.error()));
            }
            return Fetched{access, read, clock.elapsed()};
        },
        [this, generation](const Fetched& fetched) { finish(fetched, generation); });
}

void ContactDirectory::askAccess(std::function<void(Platform::AddressBook::Access)> answered)
{
    m_work.run([source = &m_source] { return source->access(); },
               [this, answered = std::move(answered)](Platform::AddressBook::Access access) {
                   m_lastAccess = access;
                   answered(access);
               });
}

void ContactDirectory::requestAccess(std::function<void(bool granted)> answered)
{
    const QPointer<ContactDirectory> self(this);
    m_work.run([source = &m_source, self, answered = std::move(answered)] {
        source->requestAccess([self, answered](bool granted) {
            QMetaObject::invokeMethod(
                self.data(),
                [answered, granted] { answered(granted); }, Qt::QueuedConnection);
        });
    });
}

void ContactDirectory::forget()
{
    m_cards.reset();
    ++m_generation;
}

void ContactDirectory::watchForChanges()
{
    if (m_watching)
        return;
    m_watching = true;
    m_source.watchForChanges();
}

void ContactDirectory::finish(const Fetched& fetched, int generation)
{
    const std::optional<QList<ContactCard>>& read = fetched.cards;
    const QList<Callback> waiting = std::exchange(m_waiting, {});
    m_lastAccess = fetched.access;
    if (fetched.access == Platform::AddressBook::Access::authorized)
        watchForChanges();
    // A failed read is not kept: the next load tries again.
    if (read && generation == m_generation)
        m_cards = read;
    const QList<ContactCard> cards = read.value_or(QList<ContactCard>());
    if (read)
        Base::Log::contacts().notice("Fetched {} contacts in {} ms", Base::pub(cards.size()), Base::pub(fetched.elapsedMs));
    for (const Callback& callback : waiting)
        callback(cards);
}

} // namespace Features::Palette
