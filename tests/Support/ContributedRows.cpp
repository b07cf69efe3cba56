#include "Support/ContributedRows.h"

#include "Shell/Contributions.h"
#include "Shell/Palette/PaletteSource.h"

QList<Shell::Action> contributedRows(const Shell::Contributions& contributions, Shell::PaletteSlot slot)
{
    QList<Shell::Action> rows;
    for (const Shell::Contributions::PaletteRows& entry : contributions.paletteRows())
        if (entry.slot == slot && entry.source)
            rows += entry.source->rows({});
    return rows;
}

std::optional<Shell::Action> contributedRow(const Shell::Contributions& contributions, Shell::PaletteSlot slot,
                                            const QString& id)
{
    for (const Shell::Action& row : contributedRows(contributions, slot))
        if (row.id() == id)
            return row;
    return std::nullopt;
}
