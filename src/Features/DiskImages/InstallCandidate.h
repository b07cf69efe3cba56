#pragma once

#include "Features/DiskImages/AppSignature.h"
#include "Features/DiskImages/InstallError.h"
#include "Features/DiskImages/InstallPlan.h"
#include "Features/DiskImages/MountedImage.h"

#include <QString>

#include <optional>
#include <variant>

namespace Features::DiskImages {

// One app on one open image, with its signature and what installing it
// would do, each absent until known.
struct InstallCandidate {
    QString app;
    MountedImage image = {};
    std::optional<AppSignature> signature = {};
    std::optional<std::variant<InstallPlan, InstallError>> plan = {};
    std::optional<QString> version = {};

    QString id() const { return app; }
    // The file's name less its extension, then two spaces and the version
    // when it says one.
    QString title() const;
    // The signature and what an install does, or the one reason it cannot.
    QString detail() const;
    // The detail is a refusal or a bad signature.
    bool isWarning() const;
    bool isReplace() const;
    // An install is offered: planned without refusal, and the signature is
    // not bad (a signature still being checked does not hold it up).
    bool canInstall() const;

    bool operator==(const InstallCandidate&) const = default;
};

} // namespace Features::DiskImages
