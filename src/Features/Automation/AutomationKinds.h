#pragma once

#include <QLatin1String>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace Features::Automation {

// The kinds of a case enumeration as one table of rows in declaration order,
// each with its raw name first: every kind list reads them the same way.
template <typename Kind, typename Row, size_t count>
class AutomationKinds {
public:
    explicit constexpr AutomationKinds(const std::array<Row, count>& rows) : m_rows(rows) {}

    QList<Kind> all() const
    {
        QList<Kind> kinds;
        for (size_t index = 0; index < count; ++index)
            kinds.append(Kind(index));
        return kinds;
    }
    const Row& row(Kind kind) const { return m_rows.at(size_t(kind)); }
    QString rawValue(Kind kind) const { return QString::fromLatin1(row(kind).raw); }
    // Exact, capitals included.
    std::optional<Kind> fromRawValue(const QString& raw) const
    {
        for (size_t index = 0; index < count; ++index)
            if (raw == QLatin1String(m_rows[index].raw))
                return Kind(index);
        return std::nullopt;
    }

private:
    const std::array<Row, count>& m_rows;
};

} // namespace Features::Automation
