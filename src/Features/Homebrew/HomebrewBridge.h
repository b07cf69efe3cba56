#pragma once

#include "Features/Homebrew/HomebrewPackage.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

class QJsonValue;

namespace Features::Homebrew {

// Where Linuxbrew's brew lives, the environment it runs in, and its two
// read-only JSON reports turned into packages. Holds no state between calls:
// each looks for brew anew. `installedPackages` blocks for up to about two
// minutes: never call it on the GUI thread.
class HomebrewBridge {
public:
    struct Limits {
        std::chrono::milliseconds report{60'000};
        std::chrono::milliseconds grace{2'000}; // from the terminate signal to the kill
    };

    explicit HomebrewBridge(QStringList candidates = defaultCandidates());
    HomebrewBridge(QStringList candidates, Limits limits);

    // Linuxbrew's shared prefix, then the person's own.
    static QStringList defaultCandidates();
    // Linuxbrew's bin and sbin folders, then the system's.
    static QString pathVariable();
    // HOME, PATH and brew's plain-output switches laid over our environment;
    // without `autoUpdate` brew is also told not to update itself first.
    static QHash<QString, QString> environment(bool autoUpdate);

    std::optional<QString> executablePath() const;
    bool isInstalled() const { return executablePath().has_value(); }

    // Every installed formula and cask with its available version, sorted by
    // name; empty when brew is missing, fails, times out or answers nonsense.
    QList<HomebrewPackage> installedPackages() const;

    // Nothing when the installed-packages report is not a JSON object.
    static std::optional<QList<HomebrewPackage>> parseInstalled(const QByteArray& json, const QHash<QString, QString>& outdated);
    // Name to newer version, formulae first, then casks.
    static QHash<QString, QString> parseOutdated(const QByteArray& json);
    // The bundle names a cask's "artifacts" install.
    static QStringList appNames(const QJsonValue& artifacts);

    // Runs brew once with its output on a pipe, under the report limit.
    // Nothing unless it ends with status 0 within the limit.
    std::optional<QString> run(const QStringList& arguments) const;

    static const QStringList& infoArguments();
    static const QStringList& outdatedArguments();

private:
    QStringList m_candidates;
    Limits m_limits;
};

} // namespace Features::Homebrew
