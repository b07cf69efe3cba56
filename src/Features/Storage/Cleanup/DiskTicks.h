#pragma once

#include "Features/Storage/Cleanup/DiskCategory.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

namespace Features::Storage {

// The person's choice of what to clean, with defaults that only ever tick
// categories that rebuild themselves and never override a decision made.
struct DiskTicks {
    QSet<DiskCategoryKind> ticked;
    QSet<DiskCategoryKind> decided;
    QSet<QString> excluded; // paths unticked inside a ticked kind

    bool operator==(const DiskTicks&) const = default;

    void applyDefaults(const QList<DiskCategory>& categories);
    void setKind(DiskCategoryKind kind, bool isTicked, const std::optional<DiskCategory>& category);
    void setCandidate(const DiskCandidate& candidate, bool isTicked, const DiskCategory& category);

    struct Choice {
        DiskCandidate candidate;
        DiskCategoryKind kind;
        bool operator==(const Choice&) const = default;
    };
    QList<Choice> chosen(const QList<DiskCategory>& categories) const;
    qint64 tickedTotal(const DiskCategory& category) const;
};

} // namespace Features::Storage
