#pragma once

#include "Features/DiskImages/AppSignature.h"
#include "Features/DiskImages/InstallPlan.h"

#include <QString>

namespace Features::DiskImages {

// The question asked before an install: its title, its lines and whether
// it warns.
struct InstallConfirmation {
    QString title;
    QString text; // the lines, joined by line feeds
    bool isWarning = false;

    // `name`: the app's file name less its extension.
    static InstallConfirmation make(const QString& name, const InstallPlan& plan, const AppSignature& signature);

    bool operator==(const InstallConfirmation&) const = default;
};

} // namespace Features::DiskImages
