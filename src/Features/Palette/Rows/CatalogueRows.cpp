#include "Features/Palette/Rows/CatalogueRows.h"

#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/Engine/ActionCatalogue.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"
#include "Features/Palette/Rows/Files/FileRows.h"

namespace Features::Palette {

CatalogueRows::CatalogueRows(const ActionCatalogue& catalogue, const FileRows& files, CommandPaletteController& palette)
    : m_catalogue(catalogue)
    , m_files(files)
    , m_palette(palette)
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

bool CatalogueRows::shows(const QString& id) const
{
    return m_catalogue.shownRow(id).has_value();
}

void CatalogueRows::openWithQuery(const QString& query)
{
    m_palette.show();
    m_palette.model().setQuery(query);
}

void CatalogueRows::openForArguments(const Shell::Action& row)
{
    m_palette.show();
    m_palette.model().beginArguments(row);
}

} // namespace Features::Palette
