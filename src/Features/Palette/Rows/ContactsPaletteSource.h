#pragma once

#include "Features/Palette/Rows/ContactRows.h"
#include "Shell/Palette/PaletteSource.h"

#include <functional>
#include <memory>

namespace Features::Palette {

class ContactDirectory;

// The contact rows: the placeholder at once, the cards once the directory
// has them, for the opening that asked; only while contacts are searched.
class ContactsPaletteSource : public Shell::PaletteSource {
public:
    ContactsPaletteSource(ContactDirectory& directory, std::function<bool()> searchesContacts, ContactRows::Runs runs);
    ~ContactsPaletteSource() override;

    Rows rows(const Shell::PaletteOpening& opening) override;
    void lateRows(const Shell::PaletteOpening& opening, Deliver deliver) override;

private:
    ContactDirectory& m_directory;
    std::function<bool()> m_searchesContacts;
    ContactRows::Runs m_runs;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace Features::Palette
