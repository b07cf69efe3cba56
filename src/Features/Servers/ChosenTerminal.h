#pragma once

#include "Features/Servers/TerminalChoice.h"
#include "Shell/Palette/Action.h"
#include "Shell/Services/Terminal.h"

#include <functional>

namespace Core {
class Defaults;
}

namespace Features::Servers {

class TerminalLauncher;

// The terminal stored as the person's choice, run by the launcher, as the
// other features ask for it.
class ChosenTerminal final : public Shell::Terminal {
public:
    using InstalledCheck = std::function<bool(TerminalChoice::App)>;

    // `isInstalled`: whether this system has the terminal, asked as the
    // choices are read.
    ChosenTerminal(TerminalLauncher& launcher, Core::Defaults& defaults,
                   InstalledCheck isInstalled = [](TerminalChoice::App app) { return TerminalChoice::isInstalled(app); });

    QString name() const override;
    Base::Result<void> run(const QString& command) override;
    bool openIn(const QString& folder) override;
    QStringList choices() const override;
    int chosen() const override;
    void choose(int choice) override;

    // "Open in " and the terminal's name: a new window in the first file's
    // folder, or in the folder itself.
    Shell::ActionAlternate openInVerb(const QStringList& paths);
    // The folder a terminal opens in: the path when it is a folder, else the folder holding it.
    static QString folderFor(const QString& path, bool isFolder);

private:
    TerminalLauncher& m_launcher;
    Core::Defaults& m_defaults;
    InstalledCheck m_isInstalled;
};

} // namespace Features::Servers
