#pragma once

#include <QString>
#include <QStringList>

namespace Features::Homebrew {

// One brew command the person asked for. The name reaches brew as given.
struct HomebrewAction {
    enum class Kind { upgrade, uninstall, install, upgradeAll };

    Kind kind = Kind::upgradeAll;
    QString name;

    static HomebrewAction upgrade(QString name) { return {Kind::upgrade, std::move(name)}; }
    static HomebrewAction uninstall(QString name) { return {Kind::uninstall, std::move(name)}; }
    static HomebrewAction install(QString name) { return {Kind::install, std::move(name)}; }
    static HomebrewAction upgradeAll() { return {Kind::upgradeAll, {}}; }

    // What follows the executable.
    QStringList arguments() const;
    // The transcript's heading and the error's subject: "Upgrading wget".
    QString description() const;
    // A name blank but for spaces and tabs is refused, and so is one that
    // brew would read as an option.
    bool isValid() const;

    bool operator==(const HomebrewAction&) const = default;
};

} // namespace Features::Homebrew
