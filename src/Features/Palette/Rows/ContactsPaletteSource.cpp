#include "Features/Palette/Rows/ContactsPaletteSource.h"

#include "Features/Palette/Sources/ContactDirectory.h"

namespace Features::Palette {

ContactsPaletteSource::ContactsPaletteSource(ContactDirectory& directory, std::function<bool()> searchesContacts,
                                             ContactRows::Runs runs)
    : m_directory(directory)
    , m_searchesContacts(std::move(searchesContacts))
    , m_runs(std::move(runs))
{
}

ContactsPaletteSource::~ContactsPaletteSource()
{
    *m_alive = false;
}

Shell::PaletteSource::Rows ContactsPaletteSource::rows(const Shell::PaletteOpening&)
{
    const std::optional<Shell::Action> placeholder = ContactRows::placeholder(
        m_searchesContacts(), m_directory.lastAccess() == Platform::AddressBook::Access::unavailable);
    return placeholder ? Rows{*placeholder} : Rows{};
}

void ContactsPaletteSource::lateRows(const Shell::PaletteOpening&, Deliver deliver)
{
    if (!m_searchesContacts())
        return;
    m_directory.load([alive = m_alive, runs = m_runs, deliver = std::move(deliver)](const QList<ContactCard>& cards) {
        if (!*alive)
            return;
        const Rows rows = ContactRows::rows(cards, runs);
        if (!rows.isEmpty())
            deliver(rows);
    });
}

} // namespace Features::Palette
