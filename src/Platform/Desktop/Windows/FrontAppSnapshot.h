#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace Platform {

// The application in front at one moment, so focus can be handed back to it
// later: its window and how it is known.
struct FrontAppSnapshot {
    std::optional<quint64> window;
    std::optional<QString> identifier;
    std::optional<QString> name;
    std::optional<qint64> processId = {};

    bool operator==(const FrontAppSnapshot&) const = default;
};

} // namespace Platform
