#pragma once

#include "Features/Compress/Plan/CompressionError.h"

#include <QString>

#include <optional>

namespace Features::Compress {

// How one compression ended: the copy's path, or the failure.
struct CompressionOutcome {
    QString path;
    std::optional<CompressionError> error;

    static CompressionOutcome copy(QString path) { return {std::move(path), std::nullopt}; }
    static CompressionOutcome failure(CompressionError error) { return {{}, std::move(error)}; }
    bool succeeded() const { return !error; }
};

} // namespace Features::Compress
