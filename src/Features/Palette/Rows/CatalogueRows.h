#pragma once

#include "Shell/Services/PaletteCatalogue.h"

namespace Features::Palette {

class ActionCatalogue;
class CommandPaletteController;
class FileRows;

// The catalogue's rows and a file's rows as other features ask for them, and
// the palette opened for them.
class CatalogueRows final : public Shell::PaletteCatalogue {
public:
    CatalogueRows(const ActionCatalogue& catalogue, const FileRows& files, CommandPaletteController& palette);

    QList<Shell::Action> all() const override;
    QList<Shell::Action> fileRows(const QString& path) const override;
    bool shows(const QString& id) const override;
    void openWithQuery(const QString& query) override;
    void openForArguments(const Shell::Action& row) override;

private:
    const ActionCatalogue& m_catalogue;
    const FileRows& m_files;
    CommandPaletteController& m_palette;
};

} // namespace Features::Palette
