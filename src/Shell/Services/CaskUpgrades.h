#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Shell {

// The package manager's installed casks, as the app update check reads
// them, and the upgrade of one; Homebrew provides it.
class CaskUpgrades {
public:
    struct Cask {
        QString token;
        QStringList appNames;
        std::optional<QString> available; // present when outdated
    };

    virtual ~CaskUpgrades() = default;

    // Blocks for up to about two minutes: never on the GUI thread.
    virtual QList<Cask> installedCasks() const = 0;
    // Refused while another command of the package manager runs. GUI thread.
    virtual void upgrade(const QString& token) = 0;
};

} // namespace Shell
