#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Features::Homebrew {

// One installed formula or cask as brew's reports describe it.
struct HomebrewPackage {
    enum class Kind { formula, cask };

    QString name; // the formula's name or the cask's token
    Kind kind = Kind::formula;
    std::optional<QString> description;
    std::optional<QString> homepage;
    QStringList installedVersions; // brew's order; the last is shown
    std::optional<QString> availableVersion; // present when outdated
    bool isPinned = false;
    QStringList appNames; // what a cask installs

    static QString rawValue(Kind kind);
    static std::optional<Kind> kindFrom(const QString& rawValue);

    // "formula:wget": a formula and a cask of one name stay apart.
    QString id() const;
    // "1.2", "1.2 → 1.3", "unknown".
    QString versionDescription() const;
    bool isOutdated() const { return availableVersion.has_value(); }

    bool operator==(const HomebrewPackage&) const = default;
};

} // namespace Features::Homebrew
