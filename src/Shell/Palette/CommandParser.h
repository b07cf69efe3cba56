#pragma once

#include "Shell/Palette/ParsedCommand.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <utility>

namespace Shell {

// Reads a palette query as a typed command: a web address, volume or
// brightness, keeping awake for a while or until a time, a listening port,
// sharing a port, uninstalling an app. Pure; any thread.
class CommandParser {
public:
    static std::optional<ParsedCommand> parse(const QString& text);
    // Only http and https, or a bare domain ending in a common top-level
    // domain (then https); text with white space is never an address.
    static std::optional<QUrl> url(const QString& text);
    // The command words, which other keywords must not take.
    static const QSet<QString>& verbs();

    // (hour, minute) from "5pm", "5:30 pm", "17:30"; a colon or am/pm needed.
    static std::optional<std::pair<int, int>> clock(const QStringList& words);
    // Seconds, 60 to 86400, from minutes ("90", "90m") or hours ("1.5 hours").
    static std::optional<int> duration(const QStringList& words);
};

} // namespace Shell
