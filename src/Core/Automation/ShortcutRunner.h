#pragma once

#include "Base/Result.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace Core {

// Runs what the person named where a Shortcut is asked for (the focus and
// presentation start and end fields): one of their scripts, by its file name
// in the scripts folder, which the scripts feature lends how to list and
// start. Until it has, nothing runs (that is logged) and nothing is listed.
// GUI thread.
class ShortcutRunner {
public:
    struct Scripts {
        // The scripts' file names.
        std::function<QStringList()> names;
        // Starts the named script without waiting for it.
        std::function<Base::Result<void>(const QString& name)> run;
    };

    void lend(Scripts scripts) { m_scripts = std::move(scripts); }

    // Starts the named script without waiting; blank names are ignored.
    void run(const QString& name) const;
    // The names of the person's scripts; nothing when they cannot be listed,
    // which is not an empty folder.
    std::optional<QStringList> names() const;

    // What a settings view says in place of checking names when no scripts
    // can be listed.
    static QString noToolSentence();

private:
    Scripts m_scripts;
};

} // namespace Core
