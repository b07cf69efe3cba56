#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

namespace Core {

// Stored enumerations are kept by their case names. Each such enumeration
// specialises EnumNames with its names in declaration order:
//   template <> struct EnumNames<Colour> { static constexpr std::array names{"red", "green"}; };
template <typename Enum> struct EnumNames;

template <typename Enum> QString nameOf(Enum value)
{
    return QString::fromLatin1(EnumNames<Enum>::names[std::size_t(value)]);
}

// The case with exactly this name (letter case counts), or nothing.
template <typename Enum> std::optional<Enum> enumFromName(QStringView name)
{
    const auto& names = EnumNames<Enum>::names;
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (name == QLatin1StringView(names[index]))
            return Enum(index);
    }
    return std::nullopt;
}

// Every case in declaration order.
template <typename Enum> QList<Enum> allCases()
{
    QList<Enum> cases;
    for (std::size_t index = 0; index < EnumNames<Enum>::names.size(); ++index)
        cases.append(Enum(index));
    return cases;
}

} // namespace Core
