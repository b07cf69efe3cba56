#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Platform::Linux {

// Runs one of the desktop's wallpaper tools as an argument list, never
// through a shell, for at most 5 seconds. Paths handed to it are absolute,
// so none reads as an option.
class WallpaperCommand {
public:
    static constexpr double timeout = 5.0;

    // True when the tool ran and exited 0.
    static bool run(const QString& tool, const QStringList& arguments);
    // What the tool printed, when it exited 0.
    static std::optional<QString> output(const QString& tool, const QStringList& arguments);
    // Starts a settings program and leaves it running; false when it could not start.
    static bool start(const QString& tool, const QStringList& arguments);
};

} // namespace Platform::Linux
