#include "Features/Palette/AddWebSearchDraft.h"

#include <QUuid>

namespace Features::Palette {

Core::WebSearch AddWebSearchDraft::cleaned() const
{
    return Core::WebSearch{QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), Core::WebSearch::trimmed(name),
                           Core::WebSearch::trimmed(keyword).toLower(), Core::WebSearch::trimmed(urlTemplate)};
}

std::optional<QString> AddWebSearchDraft::shownProblem() const
{
    if (name.isEmpty() && keyword.isEmpty())
        return std::nullopt;
    return cleaned().problem();
}

bool AddWebSearchDraft::canAdd() const
{
    return !cleaned().problem();
}

} // namespace Features::Palette
