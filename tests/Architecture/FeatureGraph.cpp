#include "Architecture/FeatureGraph.h"

#include <QHash>
#include <QPair>

namespace Architecture {

const QString FeatureGraph::includes = QStringLiteral("includes");

void FeatureGraph::add(const Use& use)
{
    QMap<QString, Use>& reasons = m_uses[use.from][use.to];
    if (!reasons.contains(use.reason))
        reasons.insert(use.reason, use);
}

QList<FeatureGraph::Use> FeatureGraph::uses() const
{
    QList<Use> all;
    for (const auto& used : m_uses) {
        for (const auto& reasons : used)
            all += reasons.values();
    }
    return all;
}

QList<FeatureGraph::Use> FeatureGraph::usesBetween(const QString& from, const QString& to) const
{
    return m_uses.value(from).value(to).values();
}

QStringList FeatureGraph::way(const QString& from, const QString& to, bool throughAService) const
{
    // A step is a feature and whether a service was passed on the way to it.
    using Step = QPair<QString, bool>;
    QHash<Step, Step> cameFrom{{Step{from, false}, Step{from, false}}};
    QList<Step> reached{Step{from, false}};
    for (qsizetype next = 0; next < reached.size(); ++next) {
        const Step step = reached.at(next);
        if (step.first == to && next > 0 && (step.second || !throughAService)) {
            QStringList found{to};
            for (Step back = step; back != Step{from, false}; back = cameFrom.value(back))
                found.prepend(cameFrom.value(back).first);
            return found;
        }
        const QMap<QString, QMap<QString, Use>> used = m_uses.value(step.first);
        for (auto neighbour = used.cbegin(); neighbour != used.cend(); ++neighbour) {
            const bool service = neighbour.value().size() > 1 || !neighbour.value().contains(includes);
            const Step onward{neighbour.key(), step.second || service};
            if (!cameFrom.contains(onward)) {
                cameFrom.insert(onward, step);
                reached.append(onward);
            }
        }
    }
    return {};
}

} // namespace Architecture
