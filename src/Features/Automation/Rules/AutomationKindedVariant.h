#pragma once

#include "Features/Automation/Rules/AutomationCaseVariant.h"
#include "Features/Automation/Rules/AutomationKindRow.h"

#include <QLatin1String>
#include <QList>
#include <QString>

#include <optional>
#include <span>

namespace Features::Automation {

// A case variant whose cases have kinds: Cases adds `Kind`, an enumeration in
// the order of `Value`'s cases, and `kindRows()`, one row a kind in that order.
template <typename Cases>
struct AutomationKindedVariant : AutomationCaseVariant<Cases> {
    using Kind = typename Cases::Kind;
    using AutomationCaseVariant<Cases>::AutomationCaseVariant;

    Kind kind() const { return Kind(this->value.index()); }

    static const QList<Kind>& allKinds()
    {
        static const QList<Kind> kinds = [] {
            QList<Kind> all;
            for (size_t index = 0; index < Cases::kindRows().size(); ++index)
                all.append(Kind(index));
            return all;
        }();
        return kinds;
    }
    static QString rawValue(Kind kind) { return QString::fromLatin1(Cases::kindRows()[size_t(kind)].raw); }
    // Exact, capitals included.
    static std::optional<Kind> kindFromRawValue(const QString& raw)
    {
        const std::span<const AutomationKindRow> rows = Cases::kindRows();
        for (size_t index = 0; index < rows.size(); ++index)
            if (raw == QLatin1String(rows[index].raw))
                return Kind(index);
        return std::nullopt;
    }
    static QString title(Kind kind) { return QString::fromUtf8(Cases::kindRows()[size_t(kind)].title); }
};

} // namespace Features::Automation
