#pragma once

#include "Features/Uninstaller/AppFootprint.h"
#include "Features/Uninstaller/InstalledApp.h"
#include "Features/Uninstaller/LeftoverPlaces.h"
#include "Features/Uninstaller/LeftoverScanner.h"

#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace Features::Uninstaller {

// Scans one app and measures each item: bytes allocated on disk, a folder
// with everything below it, a link by itself. A packaged app's own bytes are
// what its package says it installed, as its files lie all over /usr.
class AppFootprintMeasurer {
public:
    struct Facts {
        QHash<QString, qint64> bundleBytes; // by app path
        QHash<QString, QString> versions; // by app path
        QHash<QString, QString> packages = {}; // by app path: the dpkg package that owns it
        QHash<QString, QString> updateInformation = {}; // by AppImage path: its runtime's ".upd_info"
    };

    AppFootprintMeasurer(LeftoverPlaces places, LeftoverClaims claims, LeftoverScanner::PathRule isAllowed, Facts facts);

    // Nothing when `isCancelled` answers true before an item is measured.
    std::optional<AppFootprint> measure(const InstalledApp& app, const std::function<bool()>& isCancelled = {}) const;

    // 0 for what cannot be read.
    static qint64 allocatedBytes(const QString& path);

private:
    LeftoverPlaces m_places;
    LeftoverClaims m_claims;
    LeftoverScanner::PathRule m_isAllowed;
    Facts m_facts;
};

} // namespace Features::Uninstaller
