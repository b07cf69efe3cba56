#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace Shell {

// One opening of the palette, as the sources see it.
struct PaletteOpening {
    quint64 generation = 0;
    // The application that was in front; none when this one was, or none was.
    std::optional<QString> appName = {};
    std::optional<QString> appID = {};
    std::optional<qint64> appProcessId = {};
};

} // namespace Shell
