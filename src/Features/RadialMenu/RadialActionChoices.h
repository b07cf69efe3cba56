#pragma once

#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>

#include <memory>

namespace Features::Palette {
struct ActionListIndex;
}

namespace Features::RadialMenu {

// The palette rows a wedge can be given, and those a search lists: rows the
// palette remembers and that run rather than fill the query; with nothing
// typed, only those listed without typing, in catalogue order; else ranked
// as the palette ranks them, with no row favoured for having run lately.
class RadialActionChoices {
public:
    static constexpr qsizetype mostRows = 80;

    explicit RadialActionChoices(const QList<Shell::Action>& catalogue);

    const QList<Shell::Action>& candidates() const { return m_candidates; }
    QList<Shell::Action> results(const QString& query) const;

private:
    QList<Shell::Action> m_candidates;
    // Worked out once, as every keystroke ranks the same rows.
    std::shared_ptr<const Palette::ActionListIndex> m_index;
};

} // namespace Features::RadialMenu
