#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace Platform {

// The PATH the person's login shell builds from its start-up files: the one
// PATH every feature gives the person's own commands.
class ShellPath {
public:
    static constexpr QStringView marker = u"__tessary_path__";

    // Runs the shell once as an interactive login shell (up to five seconds,
    // so never on the GUI thread). Nothing when the shell is not an executable
    // file, does not start or does not end in time, or prints no PATH.
    static std::optional<QString> resolve();
    static std::optional<QString> resolve(const QString& shell);

    // $SHELL, else the password database's shell, else /bin/sh.
    static QString defaultShell();

    // The text between the last two markers, trimmed; start-up files may
    // print banners, even the marker, before the probe runs.
    static std::optional<QString> extract(QStringView text, QStringView marker);
};

} // namespace Platform
