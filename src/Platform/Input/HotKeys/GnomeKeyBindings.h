#pragma once

#include <QString>
#include <QStringList>

namespace Platform::Linux {

// GNOME's own key bindings, read through GSettings from the window manager's,
// the shell's and the media keys' schemas. A schema is looked up before it
// is opened, so a system without it (or without GNOME) gives none rather
// than stopping the program.
class GnomeKeyBindings {
public:
    static const QStringList& schemas();

    // `schemaDirectory` empty: the installed schemas and the person's
    // settings; else the compiled schemas there, with their defaults only,
    // as tests give them.
    explicit GnomeKeyBindings(QString schemaDirectory = {});

    QStringList accelerators() const;

private:
    QString m_schemaDirectory;
};

} // namespace Platform::Linux
