#include "Features/Storage/Cleanup/DiskTicks.h"

#include <algorithm>

namespace Features::Storage {

void DiskTicks::applyDefaults(const QList<DiskCategory>& categories)
{
    for (const DiskCategory& category : categories) {
        if (decided.contains(category.kind))
            continue;
        // Only a safe kind whose candidates all rebuild themselves; the other
        // kinds' candidates are not read at all.
        const bool tickedByDefault = DiskCategoryKinds::group(category.kind) == DiskCategoryGroup::safe
            && !category.candidates.isEmpty()
            && std::all_of(category.candidates.begin(), category.candidates.end(), [](const DiskCandidate& candidate) {
                   return candidate.safety == Core::ReclaimableSafety::regenerates;
               });
        if (tickedByDefault)
            ticked.insert(category.kind);
        else
            ticked.remove(category.kind);
    }
}

void DiskTicks::setKind(DiskCategoryKind kind, bool isTicked, const std::optional<DiskCategory>& category)
{
    decided.insert(kind);
    if (!isTicked) {
        ticked.remove(kind);
        return;
    }
    ticked.insert(kind);
    if (category) {
        for (const DiskCandidate& candidate : category->candidates)
            excluded.remove(candidate.path);
    }
}

void DiskTicks::setCandidate(const DiskCandidate& candidate, bool isTicked, const DiskCategory& category)
{
    decided.insert(category.kind);
    if (isTicked) {
        if (!ticked.contains(category.kind)) {
            ticked.insert(category.kind);
            for (const DiskCandidate& sibling : category.candidates)
                excluded.insert(sibling.path);
        }
        excluded.remove(candidate.path);
        return;
    }
    excluded.insert(candidate.path);
    const bool noneLeft = std::all_of(category.candidates.begin(), category.candidates.end(),
                                      [this](const DiskCandidate& sibling) { return excluded.contains(sibling.path); });
    if (noneLeft) {
        ticked.remove(category.kind);
        for (const DiskCandidate& sibling : category.candidates)
            excluded.remove(sibling.path);
    }
}

QList<DiskTicks::Choice> DiskTicks::chosen(const QList<DiskCategory>& categories) const
{
    QList<Choice> choices;
    for (const DiskCategory& category : categories) {
        if (!ticked.contains(category.kind))
            continue;
        for (const DiskCandidate& candidate : category.candidates) {
            if (!excluded.contains(candidate.path))
                choices.append({candidate, category.kind});
        }
    }
    return choices;
}

qint64 DiskTicks::tickedTotal(const DiskCategory& category) const
{
    qint64 total = 0;
    for (const Choice& choice : chosen({category}))
        total += choice.candidate.bytes;
    return total;
}

} // namespace Features::Storage
