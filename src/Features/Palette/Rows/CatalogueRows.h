#pragma once

#include "Shell/Services/PaletteCatalogue.h"

namespace Features::Palette {

class ActionCatalogue;
class FileRows;

// The catalogue's rows and a file's rows as other features ask for them.
class CatalogueRows final : public Shell::PaletteCatalogue {
public:
    CatalogueRows(const ActionCatalogue& catalogue, const FileRows& files);

    QList<Shell::Action> all() const override;
    QList<Shell::Action> fileRows(const QString& path) const override;

private:
    const ActionCatalogue& m_catalogue;
    const FileRows& m_files;
};

} // namespace Features::Palette
