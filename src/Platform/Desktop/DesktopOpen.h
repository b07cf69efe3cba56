#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace Platform {

// Hands a file, a folder or an address to the program the desktop chose for
// it, through xdg-open found on the PATH, as one argument. What xdg-open and
// the program print goes into the log, never into our own streams. GUI
// thread; returns at once.
class DesktopOpen {
public:
    using Failed = std::function<void(const QString& sentence)>;

    // `failed` hears one sentence when nothing opened it.
    static void open(const QUrl& address, Failed failed = {});
    // How xdg-open's exit status reads to the person; nothing for success.
    static std::optional<QString> failure(const QUrl& address, int status);
};

} // namespace Platform
