#pragma once

#include <QString>

namespace Features::Servers {

struct SSHServer;

// The shell line a terminal runs to open an interactive ssh session to a
// server. Every value from the record is single-quoted, and "--" ends ssh's
// options before the destination, so no value can add an option or a
// command: "ssh [-p port] [-i 'key'] [-J 'jump'] -- 'user@host'".
class SSHCommandBuilder {
public:
    static QString command(const SSHServer& server, const QString& home);
    // The text in single quotes, each apostrophe written '\''.
    static QString quoted(const QString& text);
};

} // namespace Features::Servers
