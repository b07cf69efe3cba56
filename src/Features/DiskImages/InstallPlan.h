#pragma once

#include "Base/Result.h"
#include "Features/DiskImages/BundleInfo.h"
#include "Features/DiskImages/InstallError.h"

#include <QSet>
#include <QString>

#include <functional>
#include <variant>
#include <optional>

namespace Features::DiskImages {

// What an install will do: a fresh copy, or the replacement of an installed
// copy of the same app.
struct InstallPlan {
    QString destination;
    bool replaces = false;
    std::optional<QString> installedVersion = {};
    std::optional<QString> newVersion = {};
    bool isDowngrade = false;

    using ReadInfo = std::function<BundleInfo(const QString& path)>;
    // Decides the plan for `app` going into `folder`, or refuses it; reads,
    // never changes. `runningPaths`: the files of running apps.
    static std::variant<InstallPlan, InstallError> make(
        const QString& app, const QString& folder, const QSet<QString>& runningPaths, const ReadInfo& readInfo);

    // "Applications" in `home`, made when missing (a failure to make it is
    // left to the install).
    static QString applicationsFolder(const QString& home);
    // The same, left as it is.
    static QString applicationsPath(const QString& home);

    // Whether `incoming` is a lower version than `installed`: runs of digits
    // compare as numbers, so 1.10 is above 1.9.
    static bool isLower(const QString& incoming, const QString& installed);

    bool operator==(const InstallPlan&) const = default;
};

} // namespace Features::DiskImages
