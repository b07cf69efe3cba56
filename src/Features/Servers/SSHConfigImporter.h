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
    // Without a base folder "include" lines are not followed; included files
    // are read without one, so inclusion is one level deep.
    static QList<SSHServer> parse(const QString& text, const std::optional<QString>& includesRelativeTo,
                                  const QString& home);

    // The files one "include" value names, in the order they are read: a "*"
    // in the last component matches the regular files of that one folder,
    // sorted by name as plain characters.
    static QStringList includedFiles(const QString& pattern, const QString& base, const QString& home);
};

} // namespace Features::Servers
