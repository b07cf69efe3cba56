#pragma once

#include <QString>
#include <QUrl>

namespace Shell {

// A palette query read as a short typed command.
struct ParsedCommand {
    enum class Kind { volume, brightness, keepAwake, keepAwakeUntil, openURL, port, share, uninstall };

    Kind kind = Kind::volume;
    // Percent for volume and brightness, seconds for keepAwake, the port for
    // port and share.
    int number = 0;
    int hour = 0;
    int minute = 0;
    QUrl url = {};
    // The app's name as typed; only ever text, never a path.
    QString name = {};

    static ParsedCommand volume(int percent) { return {.kind = Kind::volume, .number = percent}; }
    static ParsedCommand brightness(int percent) { return {.kind = Kind::brightness, .number = percent}; }
    static ParsedCommand keepAwake(int seconds) { return {.kind = Kind::keepAwake, .number = seconds}; }
    static ParsedCommand keepAwakeUntil(int hour, int minute)
    {
        return {.kind = Kind::keepAwakeUntil, .hour = hour, .minute = minute};
    }
    static ParsedCommand openURL(const QUrl& url) { return {.kind = Kind::openURL, .url = url}; }
    static ParsedCommand port(int port) { return {.kind = Kind::port, .number = port}; }
    static ParsedCommand share(int port) { return {.kind = Kind::share, .number = port}; }
    static ParsedCommand uninstall(const QString& name) { return {.kind = Kind::uninstall, .name = name}; }

    friend bool operator==(const ParsedCommand&, const ParsedCommand&) = default;
};

} // namespace Shell
