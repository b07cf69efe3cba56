#pragma once

#include <QString>

#include <optional>

namespace Features::Environment {

// One row of brew's list of services.
struct BrewService {
    QString name = {};
    QString status = QStringLiteral("unknown");
    std::optional<QString> user = {};

    bool operator==(const BrewService&) const = default;
};

} // namespace Features::Environment
