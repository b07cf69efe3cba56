#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Features::Servers {

struct SSHServer;

// The plainly named host blocks of an ssh client configuration as server
// records, in file order. Reads the included files and never writes any.
// Only "host", "hostname", "user", "port", "identityfile", "proxyjump",
// "match" and "include" mean anything here; the rest is skipped.
class SSHConfigImporter {
public:
    // Other programs (container and VM managers) write include files there:
    // what one import reads, the configuration and every file it includes
    // together, is held to this many bytes and included files, and only
    // regular files are read, so a link to /dev/zero or a FIFO costs nothing.
    static constexpr qsizetype largestConfiguration = 1024 * 1024;
    static constexpr int mostIncludedFiles = 64;

    struct Parsed {
        QList<SSHServer> servers;
        // Files named that were not read: not a regular file, past what was
        // left of the bounds, or unreadable. A missing file is not counted.
        int skippedFiles = 0;
    };

    // The configuration file at `path`, its folder the base for includes.
    // Blocking: never on the GUI thread.
    static Parsed read(const QString& path, const QString& home);

    // Without a base folder "include" lines are not followed; included files
    // are read without one, so inclusion is one level deep.
    static Parsed parse(const QString& text, const std::optional<QString>& includesRelativeTo, const QString& home);

    // An "include" line's value is split into patterns as ssh splits words
    // (quotes keep blanks in one). The files one pattern names, in the
    // order they are read: a "*"
    // in the last component matches the regular files of that one folder,
    // sorted by name as plain characters.
    static QStringList includedFiles(const QString& pattern, const QString& base, const QString& home);
};

} // namespace Features::Servers
