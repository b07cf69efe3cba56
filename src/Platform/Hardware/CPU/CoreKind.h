#pragma once

#include <QString>

#include <optional>

namespace Platform {

// Which kind of core a logical CPU is.
enum class CoreKind { performance, efficiency, unspecified };

class CoreKinds {
public:
    static QString rawValue(CoreKind kind);
    static std::optional<CoreKind> fromRawValue(const QString& raw);
    // The short label from the 0-based index within the kind: P1, E1, or 1.
    static QString label(CoreKind kind, int index);
};

} // namespace Platform
