#include "Platform/Contacts/EvolutionAddressBook.h"

#include "Base/Log/Log.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMetaObject>
#include <QPointer>

#include "Platform/Contacts/EvolutionLibrary.h"

#include <thread>

namespace Platform::Linux {

namespace {

const QString evolutionSourcesService = QStringLiteral("org.gnome.evolution.dataserver.Sources5");
// How long one address book may take to answer a connection.
constexpr guint32 evolutionConnectSeconds = 5;

QString takeEvolutionError(GError*& error)
{
    const QString message = error ? QString::fromUtf8(error->message) : QStringLiteral("The address book did not answer.");
    g_clear_error(&error);
    return message;
}

QString evolutionText(const void* text)
{
    return text ? QString::fromUtf8(static_cast<const char*>(text)) : QString();
}

QStringList evolutionAttributeValues(const EvolutionLibrary& eds, EContact* contact, EContactField field)
{
    QStringList values;
    GList* attributes = eds.contactGetAttributes(contact, field);
    for (GList* item = attributes; item; item = item->next) {
        gchar* value = eds.vcardAttributeGetValue(static_cast<EVCardAttribute*>(item->data));
        if (value && *value)
            values.append(QString::fromUtf8(value));
        g_free(value);
    }
    void (*const freeAttribute)(EVCardAttribute*) = eds.vcardAttributeFree;
    g_list_free_full(attributes, reinterpret_cast<GDestroyNotify>(freeAttribute));
    return values;
}

AddressBookEntry evolutionEntry(const EvolutionLibrary& eds, EContact* contact, const QString& bookId)
{
    return AddressBookEntry{bookId + QLatin1Char('/') + evolutionText(eds.contactGetConst(contact, E_CONTACT_UID)),
                            evolutionText(eds.contactGetConst(contact, E_CONTACT_FULL_NAME)),
                            evolutionText(eds.contactGetConst(contact, E_CONTACT_ORG)),
                            evolutionAttributeValues(eds, contact, E_CONTACT_EMAIL),
                            evolutionAttributeValues(eds, contact, E_CONTACT_TEL)};
}

// Every contact, as an expression the address books understand.
gchar* evolutionAllContacts(const EvolutionLibrary& eds)
{
    EBookQuery* query = eds.bookQueryAnyFieldContains("");
    gchar* expression = eds.bookQueryToString(query);
    eds.bookQueryUnref(query);
    return expression;
}

// The library's own type checks call into it, so the view's is made here.
bool isBookClientView(const EvolutionLibrary& eds, gpointer object)
{
    return G_TYPE_CHECK_INSTANCE_TYPE(object, eds.bookClientViewGetType());
}

struct EvolutionSources {
    ESourceRegistry* registry = nullptr;
    GList* books = nullptr;

    ~EvolutionSources()
    {
        g_list_free_full(books, g_object_unref);
        if (registry)
            g_object_unref(registry);
    }
};

Base::Result<void> openSources(const EvolutionLibrary& eds, EvolutionSources& sources)
{
    GError* error = nullptr;
    sources.registry = eds.sourceRegistryNewSync(nullptr, &error);
    if (!sources.registry)
        return Base::failure(takeEvolutionError(error));
    sources.books = eds.sourceRegistryListEnabled(sources.registry, E_SOURCE_EXTENSION_ADDRESS_BOOK);
    return {};
}

const QString libraryMissing = QStringLiteral("The address-book library is not installed.");

// Asks the bus whether the service runs or can be started: may wait.
AddressBook::Access evolutionAccess()
{
    using Access = AddressBook::Access;
    if (!EvolutionLibrary::load())
        return Access::unavailable;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
    if (!daemon)
        return Access::unavailable;
    if (daemon->isServiceRegistered(evolutionSourcesService).value())
        return Access::authorized;
    return daemon->activatableServiceNames().value().contains(evolutionSourcesService) ? Access::authorized
                                                                                       : Access::unavailable;
}

} // namespace

struct EvolutionAddressBook::Watch {
    explicit Watch(const EvolutionLibrary& library) : eds(library) {}

    const EvolutionLibrary& eds;
    QPointer<EvolutionAddressBook> owner;
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    std::thread thread;
    // Touched on the watch thread only.
    QList<gpointer> held;

    static void changed(EBookClientView*, gpointer, gpointer data)
    {
        const QPointer<EvolutionAddressBook> owner = static_cast<Watch*>(data)->owner;
        QMetaObject::invokeMethod(
            owner.data(),
            [owner] {
                if (owner)
                    emit owner->changed();
            },
            Qt::QueuedConnection);
    }

    static gboolean quit(gpointer loop)
    {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
    }

    void watchBook(ESource* source, const char* expression)
    {
        GError* error = nullptr;
        EClient* client = eds.bookClientConnectSync(source, evolutionConnectSeconds, nullptr, &error);
        if (!client) {
            Base::Log::contacts().error("An address book could not be watched: {}", Base::priv(takeEvolutionError(error)));
            return;
        }
        held.append(client);
        EBookClientView* view = nullptr;
        if (!eds.bookClientGetViewSync(reinterpret_cast<EBookClient*>(client), expression, &view, nullptr, &error)
            || !view) {
            Base::Log::contacts().error("An address book could not be watched: {}", Base::priv(takeEvolutionError(error)));
            return;
        }
        held.append(view);
        // Only changes from now on, not the contacts already there.
        eds.bookClientViewSetFlags(view, E_BOOK_CLIENT_VIEW_FLAGS_NONE, nullptr);
        for (const char* signal : {"objects-added", "objects-modified", "objects-removed"})
            g_signal_connect(view, signal, G_CALLBACK(&Watch::changed), this);
        eds.bookClientViewStart(view, &error);
        if (error)
            Base::Log::contacts().error("An address book could not be watched: {}", Base::priv(takeEvolutionError(error)));
    }

    void run()
    {
        // Asked here rather than on the caller's thread, as it may wait.
        if (evolutionAccess() != Access::authorized)
            return;
        g_main_context_push_thread_default(context);
        EvolutionSources sources;
        if (const auto opened = openSources(eds, sources); opened) {
            gchar* expression = evolutionAllContacts(eds);
            for (GList* book = sources.books; book; book = book->next)
                watchBook(static_cast<ESource*>(book->data), expression);
            g_free(expression);
        } else {
            Base::Log::contacts().error("The address books could not be watched: {}", Base::priv(opened.error()));
        }
        g_main_loop_run(loop);
        for (auto object = held.crbegin(); object != held.crend(); ++object) {
            if (isBookClientView(eds, *object))
                eds.bookClientViewStop(static_cast<EBookClientView*>(*object), nullptr);
            g_object_unref(*object);
        }
        held.clear();
        g_main_context_pop_thread_default(context);
    }
};

EvolutionAddressBook::EvolutionAddressBook() = default;

EvolutionAddressBook::~EvolutionAddressBook()
{
    if (!m_watch)
        return;
    // Queued on the loop's own context, so it also ends a loop not yet running.
    GSource* quitting = g_idle_source_new();
    g_source_set_callback(quitting, &Watch::quit, m_watch->loop, nullptr);
    g_source_attach(quitting, m_watch->context);
    g_source_unref(quitting);
    m_watch->thread.join();
    g_main_loop_unref(m_watch->loop);
    g_main_context_unref(m_watch->context);
}

AddressBook::Access EvolutionAddressBook::access()
{
    return evolutionAccess();
}

void EvolutionAddressBook::requestAccess(std::function<void(bool granted)> answered)
{
    answered(access() == Access::authorized);
}

Base::Result<QList<AddressBookEntry>> EvolutionAddressBook::fetch()
{
    const EvolutionLibrary* library = EvolutionLibrary::load();
    if (!library)
        return Base::failure(libraryMissing);
    const EvolutionLibrary& eds = *library;
    EvolutionSources sources;
    if (const auto opened = openSources(eds, sources); !opened)
        return Base::failure(opened.error());
    QList<AddressBookEntry> entries;
    QString lastFailure;
    int booksRead = 0;
    gchar* expression = evolutionAllContacts(eds);
    for (GList* book = sources.books; book; book = book->next) {
        auto* source = static_cast<ESource*>(book->data);
        GError* error = nullptr;
        EClient* client = eds.bookClientConnectSync(source, evolutionConnectSeconds, nullptr, &error);
        if (!client) {
            lastFailure = takeEvolutionError(error);
            continue;
        }
        GSList* contacts = nullptr;
        if (!eds.bookClientGetContactsSync(reinterpret_cast<EBookClient*>(client), expression, &contacts, nullptr,
                                                 &error)) {
            lastFailure = takeEvolutionError(error);
            g_object_unref(client);
            continue;
        }
        ++booksRead;
        const QString bookId = QString::fromUtf8(eds.sourceGetUid(source));
        for (GSList* item = contacts; item; item = item->next) {
            auto* contact = static_cast<EContact*>(item->data);
            entries.append(evolutionEntry(eds, contact, bookId));
        }
        g_slist_free_full(contacts, g_object_unref);
        g_object_unref(client);
    }
    g_free(expression);
    if (booksRead == 0 && !lastFailure.isEmpty())
        return Base::failure(lastFailure);
    return entries;
}

std::optional<AddressBookEntry> EvolutionAddressBook::entryOfVcard(const QByteArray& vcard, const QString& bookId)
{
    const EvolutionLibrary* library = EvolutionLibrary::load();
    if (!library)
        return std::nullopt;
    EContact* contact = library->contactNewFromVcard(vcard.constData());
    if (!contact)
        return std::nullopt;
    AddressBookEntry entry = evolutionEntry(*library, contact, bookId);
    g_object_unref(contact);
    return entry;
}

void EvolutionAddressBook::watchForChanges()
{
    const EvolutionLibrary* library = EvolutionLibrary::load();
    if (m_watch || !library)
        return;
    m_watch = std::make_unique<Watch>(*library);
    m_watch->owner = this;
    m_watch->context = g_main_context_new();
    m_watch->loop = g_main_loop_new(m_watch->context, FALSE);
    Watch* watch = m_watch.get();
    m_watch->thread = std::thread([watch] { watch->run(); });
}

} // namespace Platform::Linux
