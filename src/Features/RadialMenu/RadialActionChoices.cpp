#include "Features/RadialMenu/RadialActionChoices.h"

#include "Features/Palette/Engine/ActionListIndex.h"
#include "Features/Palette/Engine/ActionMatcher.h"

namespace Features::RadialMenu {

namespace {

QString radialChoicesTrimmed(const QString& query)
{
    qsizetype start = 0;
    qsizetype end = query.size();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(query.at(start)))
        ++start;
    while (end > start && blank(query.at(end - 1)))
        --end;
    return query.mid(start, end - start);
}

} // namespace

RadialActionChoices::RadialActionChoices(const QList<Shell::Action>& catalogue)
{
    for (const Shell::Action& action : catalogue)
        if (action.remembers() && !action.fillsQuery())
            m_candidates.append(action);
    m_index = std::make_shared<const Palette::ActionListIndex>(Palette::ActionListIndex::of(m_candidates));
}

QList<Shell::Action> RadialActionChoices::results(const QString& query) const
{
    const QString trimmed = radialChoicesTrimmed(query);
    QList<Shell::Action> listed;
    if (trimmed.isEmpty()) {
        for (const Shell::Action& action : m_candidates) {
            if (listed.size() == mostRows)
                break;
            if (!action.isSearchOnly())
                listed.append(action);
        }
        return listed;
    }
    listed = Palette::ActionMatcher::rank(m_candidates, trimmed, {}, *m_index);
    if (listed.size() > mostRows)
        listed.erase(listed.begin() + mostRows, listed.end());
    return listed;
}

} // namespace Features::RadialMenu
