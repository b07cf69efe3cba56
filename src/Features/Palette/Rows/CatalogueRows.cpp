#include "Features/Palette/Rows/CatalogueRows.h"

#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Rows/Files/FileRows.h"

namespace Features::Palette {

CatalogueRows::CatalogueRows(const ActionCatalogue& catalogue, const FileRows& files)
    : m_catalogue(catalogue)
    , m_files(files)
{
}

QList<Shell::Action> CatalogueRows::all() const
{
    return m_catalogue.all({});
}

QList<Shell::Action> CatalogueRows::fileRows(const QString& path) const
{
    return m_files.rows({path});
}

} // namespace Features::Palette
