#pragma once

#include "Features/Scripts/UserScript.h"
#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace Features::Scripts {

// The palette's rows for the person's scripts: one per script, a row that
// stops the running one, and the folder and new-script rows.
class ScriptRows {
public:
    struct Hooks {
        std::function<void(const UserScript&, const QStringList&)> run;
        // Stops the running script, if one still runs.
        std::function<void()> stop;
        std::function<void(const QString& path)> reveal;
        std::function<void()> openFolder;
        std::function<std::optional<QString>()> createExample;
    };

    // `runningTitle`: the title of the script running now, if any.
    static QList<Shell::Action> rows(const QList<UserScript>& scripts, const std::optional<QString>& runningTitle,
                                     const Hooks& hooks);
    static Shell::ActionArgumentPrompt argumentPrompt(const UserScript& script, const Hooks& hooks);
    // The catalogue's requirement of a script that may not run now.
    static std::optional<QString> requirement(const UserScript& script, bool anotherRuns);
    // "Reveal in the file manager", selecting the script's file.
    static Shell::ActionAlternate revealScript(const QString& path, const QString& symbol,
                                               const std::function<void(const QString&)>& reveal);

    static constexpr QStringView group = u"Scripts";
};

} // namespace Features::Scripts
